/*
 * Checks one shop row against its daily limit and the player's stage; without a linked row both
 * checks answer false.
 */
#include "data/records/MileageShopData.h"

#include "data/DataManager.h"
#include "data/SpecDataManager.h"

MileageShopData::MileageShopData(int32_t _id) : id(_id) { UpdateSpecData(); }

void MileageShopData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetMileageShopMetaData(id) : nullptr;
}

bool MileageShopData::Complete() const {
  // With daily_count 3, counts 0 to 2 leave the row open and 3 completes it.
  return metaData && metaData->daily_count > 0 && count >= metaData->daily_count;
}

bool MileageShopData::Lock() const {
  const UserData* user = DataManager::User();
  // Equality still locks: unlock_lv 10 is locked at stage 10 and opens at 11.
  return metaData && user && metaData->unlock_lv >= user->stage;
}

const base::FieldTable<MileageShopData>& MileageShopData::JsonFields() {
  static const auto table = base::FieldTable<MileageShopData>()
                                .Add("id", &MileageShopData::id)
                                .Add("count", &MileageShopData::count);
  return table;
}
