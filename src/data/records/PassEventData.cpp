/*
 * Links a pass event to its row by id and saves the id with the reward steps, not the link.
 */
#include "data/records/PassEventData.h"

#include "data/SpecDataManager.h"

PassEventData::PassEventData(int32_t _id) : id(_id) { UpdateSpecData(); }

void PassEventData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  // Relinks the event alone; the records in listReward need their own UpdateSpecData calls.
  metaData = spec ? spec->GetPassEventMetaData(id) : nullptr;
}

const base::FieldTable<PassEventData>& PassEventData::JsonFields() {
  static const auto table = base::FieldTable<PassEventData>()
                                .Add("id", &PassEventData::id)
                                .Add("listReward", &PassEventData::listReward);
  return table;
}
