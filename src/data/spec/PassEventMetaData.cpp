/*
 * Ties the keys of a pass event row to its members; set_id is a key that PassRewardMetaData rows
 * carry too.
 */
#include "data/spec/PassEventMetaData.h"

const base::FieldTable<PassEventMetaData>& PassEventMetaData::JsonFields() {
  static const base::FieldTable<PassEventMetaData> table = [] {
    base::FieldTable<PassEventMetaData> t;
    GameMetaData::AddFields(t);
    t.Add("set_id", &PassEventMetaData::set_id);
    t.Add("start", &PassEventMetaData::start);
    t.Add("end", &PassEventMetaData::end);
    t.Add("remove_expired", &PassEventMetaData::remove_expired);
    // A string here, whereas PackageMetaData::pid is an integer.
    t.Add("vip_pid", &PassEventMetaData::vip_pid);
    return t;
  }();
  return table;
}
