#pragma once
// A per-grade count of a chest draw.
#include <cstdint>

#include "data/spec/SpecEnums.h"

class GradeRewardData {
 public:
  eHeroGrade grade = eHeroGrade::NONE;
  int32_t count = 0;

  explicit GradeRewardData(eHeroGrade _grade) : grade(_grade) {}
};
