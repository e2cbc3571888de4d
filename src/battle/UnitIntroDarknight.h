#pragma once
// The dark knight of the prologue's party: its skill window comes once.
#include "battle/HeroDarkNight.h"
#include "battle/IntroHeroBase.h"

class UnitIntroDarknight : public IntroHeroBase<HeroDarkNight> {
  ENGINE_COMPONENT(UnitIntroDarknight)

 protected:
  bool RepeatsIntroSkill() const override { return false; }
};
