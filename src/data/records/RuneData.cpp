/*
 * Computes a rune's stats from its own row and its upgrade needs from a second row chosen by id
 * and level. CostNeeds turns that cost row into amounts per equipment record, and CanUpgrade
 * compares them with the copies held. After lv changes, UpdateSpecData must run before either is
 * asked again, or they answer for the old level.
 */
#include "data/records/RuneData.h"

#include <algorithm>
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
  return metaData ? metaData->stat_inc * static_cast<float>(int64_t{lv} + 1) : 0;
}

bool RuneData::IsMaxLevel() const { return metaData && lv >= metaData->maxLv; }

bool RuneData::CanUpgrade() const {
  if (!costMetaData) return false;  // no known cost: nothing to upgrade with
  const std::vector<EquipData>* equips = DataManager::EquipList();
  if (!equips) return true;
  // The indexes refer to the list passed in, so they must be used on that same list and before it
  // is reordered or shrunk.
  for (const auto& [index, need] : CostNeeds(*equips)) {
    if ((*equips)[index].count < need) return false;
  }
  return true;
}

std::vector<std::pair<size_t, int64_t>> RuneData::CostNeeds(const std::vector<EquipData>& equips) const {
  std::vector<std::pair<size_t, int64_t>> needs;
  if (!costMetaData) return needs;
  const std::pair<int32_t, int32_t> materials[] = {
      {costMetaData->equip_1st, costMetaData->equip_1st_value},
      {costMetaData->equip_2nd, costMetaData->equip_2nd_value},
      {costMetaData->equip_3rd, costMetaData->equip_3rd_value},
  };
  for (const auto& [equipId, value] : materials) {
    size_t index = 0;
    while (index < equips.size() && equips[index].id != equipId) ++index;
    if (index == equips.size()) continue;
    // Merges by index, so a repeated item is checked against its total. If the first and third
    // materials both name item 5, for 3 and 2 copies, the result has one entry of 5; separate
    // entries would let 3 copies pass.
    auto same = std::find_if(needs.begin(), needs.end(), [index](const auto& n) { return n.first == index; });
    if (same != needs.end()) {
      same->second += value;
    } else {
      needs.emplace_back(index, value);
    }
  }
  return needs;
}

const base::FieldTable<RuneData>& RuneData::JsonFields() {
  static const auto table =
      base::FieldTable<RuneData>().Add("id", &RuneData::id).Add("lv", &RuneData::lv);
  return table;
}
