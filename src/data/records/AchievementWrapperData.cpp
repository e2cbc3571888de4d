/*
 * Maps the achievement list to its JSON key through a table built once.
 */
#include "data/records/AchievementWrapperData.h"

const base::FieldTable<AchievementWrapperData>& AchievementWrapperData::JsonFields() {
  static const auto table = base::FieldTable<AchievementWrapperData>().Add("ListAchievement", &AchievementWrapperData::ListAchievement);
  return table;
}
