#pragma once
// The alchemist: one of three attack animations at each blow.
#include "battle/UnitHero.h"

class HeroAlchemist : public UnitHero {
  ENGINE_COMPONENT(HeroAlchemist)

 public:
  void PlayAttackAnimation() override;
};
