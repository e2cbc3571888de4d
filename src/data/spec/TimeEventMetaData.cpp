/*
 * Builds, on first use, the shared key-to-member table for TimeEventMetaData, with the
 * GameMetaData fields added first.
 */
#include "data/spec/TimeEventMetaData.h"

const base::FieldTable<TimeEventMetaData>& TimeEventMetaData::JsonFields() {
  static const base::FieldTable<TimeEventMetaData> table = [] {
    base::FieldTable<TimeEventMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("second", &TimeEventMetaData::second);
    t.Add("reward_amount", &TimeEventMetaData::reward_amount);
    return t;
  }();
  return table;
}
