#pragma once
// Twenty hits on random enemies, 0.05 s apart.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillLightningStorm : public SkillBase {
  ENGINE_COMPONENT(SkillLightningStorm)

 public:
  static constexpr int kHits = 20;
  static constexpr float kGap = 0.05f;

  void StartSkill(UnitHero* owner) override;

 private:
  engine::Task Storm();
};
