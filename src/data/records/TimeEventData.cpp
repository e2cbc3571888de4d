/*
 * Links a play-time event to its row by id and saves the id and the claim flag.
 */
#include "data/records/TimeEventData.h"

#include "data/SpecDataManager.h"

TimeEventData::TimeEventData(int32_t _id) : id(_id) { UpdateSpecData(); }

void TimeEventData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  // Needed again whenever id changes, since the pointer does not follow it.
  metaData = spec ? spec->GetTimeEventMetaData(id) : nullptr;
}

const base::FieldTable<TimeEventData>& TimeEventData::JsonFields() {
  static const auto table = base::FieldTable<TimeEventData>()
                                .Add("id", &TimeEventData::id)
                                .Add("rewarded", &TimeEventData::rewarded);
  return table;
}
