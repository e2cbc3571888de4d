/*
 * Links one reward step to its row by id and maps the id and both claim flags to JSON.
 */
#include "data/records/PassRewardData.h"

#include "data/SpecDataManager.h"

PassRewardData::PassRewardData(int32_t _id) : id(_id) { UpdateSpecData(); }

void PassRewardData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  // The link is not saved, so a default-built record whose id is filled in later stays unlinked
  // until this runs.
  metaData = spec ? spec->GetPassRewardMetaData(id) : nullptr;
}

const base::FieldTable<PassRewardData>& PassRewardData::JsonFields() {
  static const auto table = base::FieldTable<PassRewardData>()
                                .Add("id", &PassRewardData::id)
                                .Add("normalRewarded", &PassRewardData::normalRewarded)
                                .Add("vipRewarded", &PassRewardData::vipRewarded);
  return table;
}
