#pragma once
// The saved form of a list: one object whose one key holds it.
#include <vector>

#include "base/Json.h"
#include "data/records/EquipData.h"

class EquipWrapperData {
 public:
  std::vector<EquipData> ListEquip;

  static const base::FieldTable<EquipWrapperData>& JsonFields();
};
