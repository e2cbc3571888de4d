#pragma once
// The saved form of a list: one object whose one key holds it.
#include <vector>

#include "base/Json.h"
#include "data/records/AchievementData.h"

class AchievementWrapperData {
 public:
  std::vector<AchievementData> ListAchievement;

  static const base::FieldTable<AchievementWrapperData>& JsonFields();
};
