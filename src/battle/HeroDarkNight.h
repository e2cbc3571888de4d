#pragma once
// The dark knight: during its skill window every blow hits all living enemies.
#include "battle/UnitHero.h"

class HeroDarkNight : public UnitHero {
  ENGINE_COMPONENT(HeroDarkNight)

 public:
  void Attack() override;
  void PlayAttackAnimation() override;

 private:
  bool InWindow() const;
};
