#pragma once
// The saved form of a list: one object whose one key holds it.
#include <vector>

#include "base/Json.h"
#include "data/records/QuestData.h"

class QuestWrapperData {
 public:
  std::vector<QuestData> ListQuest;

  static const base::FieldTable<QuestWrapperData>& JsonFields();
};
