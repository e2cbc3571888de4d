/*
 * Derives an item's stats, cost and level cap from its level and a spec row looked up by id. The
 * row pointer is not saved, so UpdateSpecData must run after a read; until a row is found the
 * figures are 0 and the item does not count as being at its top level.
 */
#include "data/records/EquipData.h"

#include "data/SpecDataManager.h"

// Takes only the id from the argument; the pointer kept is the one the manager returns for that
// id, so the caller's row need not outlive the item.
EquipData::EquipData(const EquipMetaData& _metaData) : id(_metaData.id) { UpdateSpecData(); }

void EquipData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetEquipMetaData(id) : nullptr;
}

namespace {
// The level in 64 bits: the next level of the largest one does not overflow.
float Line(float value, float inc, int64_t lv) { return value + inc * static_cast<float>(lv); }
}  // namespace

float EquipData::CurrentEquipStat() const {
  return metaData ? Line(metaData->equip_value, metaData->equip_incValue, lv) : 0;
}
float EquipData::NextEquipStat() const {
  // An item not owned has lv -1, so its next level is 0 and this gives the bare equip_value.
  return metaData ? Line(metaData->equip_value, metaData->equip_incValue, int64_t{lv} + 1) : 0;
}
float EquipData::CurrentOwn1Stat() const {
  return metaData ? Line(metaData->own_value_1, metaData->own_incValue_1, lv) : 0;
}
float EquipData::CurrentOwn2Stat() const {
  return metaData ? Line(metaData->own_value_2, metaData->own_incValue_2, lv) : 0;
}
float EquipData::CurrentOwn3Stat() const {
  return metaData ? Line(metaData->own_value_3, metaData->own_incValue_3, lv) : 0;
}
float EquipData::NextOwn1Stat() const {
  return metaData ? Line(metaData->own_value_1, metaData->own_incValue_1, int64_t{lv} + 1) : 0;
}
float EquipData::NextOwn2Stat() const {
  return metaData ? Line(metaData->own_value_2, metaData->own_incValue_2, int64_t{lv} + 1) : 0;
}
float EquipData::NextOwn3Stat() const {
  return metaData ? Line(metaData->own_value_3, metaData->own_incValue_3, int64_t{lv} + 1) : 0;
}

// 64-bit arithmetic that wraps like the game's integers instead of overflowing.
int64_t EquipData::Cost() const {
  if (!metaData) return 0;
  // A cost of 100 with incCost 20 at lv 3 gives 160. A level of -1 widens to all ones, and the
  // wrapping product then subtracts one incCost.
  const uint64_t c = static_cast<uint64_t>(metaData->cost) +
                     static_cast<uint64_t>(metaData->incCost) * static_cast<uint64_t>(int64_t{lv});
  return static_cast<int64_t>(c);
}

bool EquipData::IsMaxLevel() const { return metaData && lv >= metaData->max_level; }

const base::FieldTable<EquipData>& EquipData::JsonFields() {
  static const auto table = base::FieldTable<EquipData>()
                                .Add("id", &EquipData::id)
                                .Add("lv", &EquipData::lv)
                                .Add("count", &EquipData::count)
                                .Add("mergeCount", &EquipData::mergeCount);
  return table;
}
