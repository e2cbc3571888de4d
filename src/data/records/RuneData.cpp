#include "data/records/RuneData.h"

#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "data/SpecDataManager.h"

RuneData::RuneData(int32_t _id) : id(_id) { UpdateSpecData(); }

void RuneData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetRuneMetaData(id) : nullptr;
  costMetaData = spec ? spec->GetRuneCostMetaData(id, lv) : nullptr;
}

float RuneData::RuneStat() const { return metaData ? metaData->stat_inc * static_cast<float>(lv) : 0; }

float RuneData::RuneNextStat() const {
  return metaData ? metaData->stat_inc * static_cast<float>(lv + 1) : 0;
}

bool RuneData::IsMaxLevel() const { return metaData && lv >= metaData->maxLv; }

bool RuneData::CanUpgrade() const {
  if (!costMetaData) return false;  // no known cost: nothing to upgrade with
  const std::vector<EquipData>* equips = DataManager::EquipList();
  if (!equips) return true;
  const std::pair<int32_t, int32_t> needs[] = {
      {costMetaData->equip_1st, costMetaData->equip_1st_value},
      {costMetaData->equip_2nd, costMetaData->equip_2nd_value},
      {costMetaData->equip_3rd, costMetaData->equip_3rd_value},
  };
  for (const auto& [equipId, need] : needs) {
    for (const EquipData& equip : *equips) {
      if (equip.id != equipId) continue;
      if (equip.count < int64_t{need}) return false;
      break;
    }
  }
  return true;
}

const base::FieldTable<RuneData>& RuneData::JsonFields() {
  static const auto table =
      base::FieldTable<RuneData>().Add("id", &RuneData::id).Add("lv", &RuneData::lv);
  return table;
}
