/*
 * Links a set bonus to its row by id and maps the id and the activated flag to JSON.
 */
#include "data/records/SetBonusData.h"

#include "data/SpecDataManager.h"

SetBonusData::SetBonusData(int32_t _id) : id(_id) { UpdateSpecData(); }

void SetBonusData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  // Assigned on both paths, so a failed lookup does not leave an old row linked.
  metaData = spec ? spec->GetSetBonusMetaData(id) : nullptr;
}

const base::FieldTable<SetBonusData>& SetBonusData::JsonFields() {
  static const auto table = base::FieldTable<SetBonusData>()
                                .Add("id", &SetBonusData::id)
                                .Add("activated", &SetBonusData::activated);
  return table;
}
