#pragma once
// A skill that holds a window of a few seconds open while `isSkill` is set; the hero's blows read
// it. A window opened before a wave start stays open into the next wave.
#include "battle/SkillBase.h"
#include "engine/Coroutine.h"

class SkillTimedWindow : public SkillBase {
 public:
  float checkTime = 0.0f;

  void StartSkill(UnitHero* owner) override;
  void Cancel() override {}
  void Clear() override;

 protected:
  // How long the window stays open, in battle seconds.
  virtual float WindowSeconds() const = 0;

 private:
  engine::Task Window();
};
