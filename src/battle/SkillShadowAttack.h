#pragma once
// Holds a window of a few seconds open in which every blow of the hero strikes all enemies.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillShadowAttack : public SkillBase {
  ENGINE_COMPONENT(SkillShadowAttack)

 public:
  static constexpr float kWindow = 6.0f;

  float checkTime = 0.0f;

  void StartSkill(UnitHero* owner) override;
  // A window opened before a wave start stays open into the next wave.
  void Cancel() override {}
  void Clear() override;

 private:
  engine::Task Window();
};
