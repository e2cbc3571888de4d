/*
 * Maps the quest list to its single JSON key, ListQuest.
 */
#include "data/records/QuestWrapperData.h"

const base::FieldTable<QuestWrapperData>& QuestWrapperData::JsonFields() {
  static const auto table = base::FieldTable<QuestWrapperData>().Add("ListQuest", &QuestWrapperData::ListQuest);
  return table;
}
