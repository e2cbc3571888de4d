#pragma once
// The colours of the grades on cards and names.
#include "data/spec/SpecEnums.h"
#include "engine/Color.h"

class ColorUtil {
 public:
  // COMMON grey, RARE blue, EPIC violet, LEGEND gold (all opaque); every other grade white.
  static engine::Color GetGradeColor(eHeroGrade grade);
};
