#pragma once
// The wind assassin: during its skill window blows deal skill damage and the body shows its
// charged animations; its extra skill event is a final strike on every enemy.
#include "battle/UnitHero.h"
#include "engine/Coroutine.h"

class HeroWindHashashin : public UnitHero {
  ENGINE_COMPONENT(HeroWindHashashin)

 public:
  static constexpr float kFinalStrikeGap = 0.1f;

  void Attack() override;
  void SkillExtra(int id) override;
  void PlayIdleAnimation() override;
  void PlayRunAnimation() override;
  void PlayAttackAnimation() override;

 private:
  bool InWindow() const;
  engine::Task FinalStrike();
};
