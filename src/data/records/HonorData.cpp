/*
 * Turns a level into stats and a price through the row linked by id; without a row the numbers are
 * 0 and the maximum level is not reached.
 */
#include "data/records/HonorData.h"

#include "data/SpecDataManager.h"

HonorData::HonorData(int32_t _id) : id(_id) { UpdateSpecData(); }

void HonorData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetHonorMetaData(id) : nullptr;
}

float HonorData::Stat() const { return metaData ? metaData->stat_inc * static_cast<float>(lv) : 0; }

float HonorData::NextStat() const {
  // Widened to 64 bits so that adding 1 to the largest level cannot overflow.
  return metaData ? metaData->stat_inc * static_cast<float>(int64_t{lv} + 1) : 0;
}

int32_t HonorData::Cost() const {
  if (!metaData) return 0;
  // Unsigned arithmetic makes the wrapping well defined; base 100, step 20 and level 3 give 160.
  const uint32_t c = static_cast<uint32_t>(metaData->base_cost) +
                     static_cast<uint32_t>(lv) * static_cast<uint32_t>(metaData->inc_cost);
  return static_cast<int32_t>(c);
}

bool HonorData::IsMaxLevel() const { return metaData && lv >= metaData->maxLv; }

const base::FieldTable<HonorData>& HonorData::JsonFields() {
  static const auto table =
      base::FieldTable<HonorData>().Add("id", &HonorData::id).Add("lv", &HonorData::lv);
  return table;
}
