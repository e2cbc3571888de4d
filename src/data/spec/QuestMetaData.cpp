/*
 * Registers quest keys against members of mixed type, among them enums and both 32-bit and 64-bit
 * integers, in one table.
 */
#include "data/spec/QuestMetaData.h"

const base::FieldTable<QuestMetaData>& QuestMetaData::JsonFields() {
  static const base::FieldTable<QuestMetaData> table = [] {
    base::FieldTable<QuestMetaData> t;
    LocalizedMetaData::AddFields(t);
    t.Add("term", &QuestMetaData::term);
    // If the key text differed from the file's, the reader would skip the value and leave the
    // default, with no error.
    t.Add("type", &QuestMetaData::type);
    t.Add("qid", &QuestMetaData::qid);
    t.Add("value", &QuestMetaData::value);
    t.Add("target_key", &QuestMetaData::target_key);
    t.Add("set_id", &QuestMetaData::set_id);
    t.Add("reward_type", &QuestMetaData::reward_type);
    t.Add("reward_key", &QuestMetaData::reward_key);
    t.Add("reward_count", &QuestMetaData::reward_count);
    return t;
  }();
  return table;
}
