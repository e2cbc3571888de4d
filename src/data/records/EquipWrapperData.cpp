/*
 * Maps the equipment list to its JSON key through a table built once.
 */
#include "data/records/EquipWrapperData.h"

const base::FieldTable<EquipWrapperData>& EquipWrapperData::JsonFields() {
  static const auto table = base::FieldTable<EquipWrapperData>().Add("ListEquip", &EquipWrapperData::ListEquip);
  return table;
}
