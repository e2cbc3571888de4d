/*
 * Describes an attendance row for JSON; the inherited part is only the id, since the row has no
 * name or description keys.
 */
#include "data/spec/AttendanceData.h"

const base::FieldTable<AttendanceData>& AttendanceData::JsonFields() {
  static const base::FieldTable<AttendanceData> table = [] {
    base::FieldTable<AttendanceData> t;
    GameMetaData::AddFields(t);
    t.Add("day", &AttendanceData::day);
    t.Add("reward_type", &AttendanceData::reward_type);
    t.Add("reward_key", &AttendanceData::reward_key);
    t.Add("reward_amount", &AttendanceData::reward_amount);
    return t;
  }();
  return table;
}
