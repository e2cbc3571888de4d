/*
 * Binds a guide mission's JSON keys to its members: the inherited keys first, then value, type,
 * reward and state.
 */
#include "data/spec/GuideMissionMetaData.h"

const base::FieldTable<GuideMissionMetaData>& GuideMissionMetaData::JsonFields() {
  static const base::FieldTable<GuideMissionMetaData> table = [] {
    base::FieldTable<GuideMissionMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("value", &GuideMissionMetaData::value);
    t.Add("type", &GuideMissionMetaData::type);
    // The reward is made of three keys that belong together: kind, key and count.
    t.Add("reward_type", &GuideMissionMetaData::reward_type);
    t.Add("reward_key", &GuideMissionMetaData::reward_key);
    t.Add("reward_count", &GuideMissionMetaData::reward_count);
    t.Add("state", &GuideMissionMetaData::state);
    return t;
  }();
  return table;
}
