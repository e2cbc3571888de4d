#pragma once
// A hero of the prologue's party: casts its intro skill again and again until the boss's first
// blow.
#include "battle/IntroHeroBase.h"

class UnitIntroHero : public IntroHeroBase<UnitHero> {
  ENGINE_COMPONENT(UnitIntroHero)

 protected:
  bool RepeatsIntroSkill() const override { return true; }
};
