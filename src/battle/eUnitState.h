/*
 * Lists the states a battle unit moves through, skill phases included.
 */
#pragma once
#include <cstdint>

enum class eUnitState : int32_t {
  None = 0,
  Ready = 1,
  Idle = 2,
  Run = 3,
  Attack = 4,
  SkillStart = 5,
  Skill = 6,
  SkillEnd = 7,
  Damage = 8,
  Death = 9,
};
