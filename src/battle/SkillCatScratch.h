/*
 * Declares a skill that keeps its target between coroutine steps, so clearing and cloning have
 * overrides that handle that reference too.
 */
#pragma once
// Three critical scratches on one enemy, 0.3 s apart.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillCatScratch : public SkillBase {
  ENGINE_COMPONENT(SkillCatScratch)

 public:
  static constexpr int kScratches = 3;
  static constexpr float kGap = 0.3f;

  engine::Ref<UnitBase> target;

  void StartSkill(UnitHero* owner) override;
  void Clear() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  engine::Task Scratch();
};
