/*
 * Builds the JSON field table that pairs an achievement row's keys with its members, once, on the
 * first call.
 */
#include "data/spec/AchievementMetaData.h"

const base::FieldTable<AchievementMetaData>& AchievementMetaData::JsonFields() {
  static const base::FieldTable<AchievementMetaData> table = [] {
    base::FieldTable<AchievementMetaData> t;
    // Puts id, name_key and desc_key in front; without this call the inherited members would have
    // no key in this table.
    LocalizedMetaData::AddFields(t);
    t.Add("qid", &AchievementMetaData::qid);
    t.Add("target_key", &AchievementMetaData::target_key);
    t.Add("value", &AchievementMetaData::value);
    t.Add("value_inc", &AchievementMetaData::value_inc);
    t.Add("max_level", &AchievementMetaData::max_level);
    t.Add("reward_type", &AchievementMetaData::reward_type);
    t.Add("reward_key", &AchievementMetaData::reward_key);
    t.Add("reward_count", &AchievementMetaData::reward_count);
    return t;
  }();
  return table;
}
