#pragma once
// Holds a window of a few seconds open in which the hero's blows deal skill damage.
#include "engine/Coroutine.h"
#include "battle/SkillBase.h"

class SkillWindElemental : public SkillBase {
  ENGINE_COMPONENT(SkillWindElemental)

 public:
  static constexpr float kWindow = 5.0f;

  float checkTime = 0.0f;

  void StartSkill(UnitHero* owner) override;
  // A window opened before a wave start stays open into the next wave.
  void Cancel() override {}
  void Clear() override;

 private:
  engine::Task Window();
};
