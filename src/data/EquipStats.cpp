#include "data/EquipStats.h"

#include "data/records/EquipData.h"
#include "data/spec/EquipMetaData.h"

namespace {

const EquipData* FirstOf(const std::vector<EquipData>& equips, int32_t id, eEquipType type) {
  for (const EquipData& equip : equips) {
    if (equip.MetaData() && equip.MetaData()->type == type && equip.id == id) return &equip;
  }
  return nullptr;
}

}  // namespace

bool EquipStats::Same(const std::vector<EquipData>& equips, const EquipData* data, size_t size) {
  return equips.data() == data && equips.size() == size;
}

float EquipStats::OwnRate(const std::vector<EquipData>& equips, eEquipStatType type) {
  const auto index = static_cast<size_t>(type);
  if (index >= kStatCount) {
    // A kind this build does not know: no item counts it but by the same walk.
    float sum = 0;
    for (const EquipData& equip : equips) {
      const EquipMetaData* meta = equip.MetaData();
      if (!equip.Own() || !meta) continue;
      if (meta->own_type_1 == type) sum += equip.CurrentOwn1Stat();
      if (meta->own_type_2 == type) sum += equip.CurrentOwn2Stat();
      if (meta->own_type_3 == type) sum += equip.CurrentOwn3Stat();
    }
    return sum;
  }
  if (!sumsValid || !Same(equips, sumsData, sumsSize)) BuildSums(equips);
  return ownRates[index];
}

void EquipStats::BuildSums(const std::vector<EquipData>& equips) {
  ownRates.fill(0);
  // Each stat's sum takes its terms in the order a walk for that stat alone takes them.
  auto add = [&](eEquipStatType type, float value) {
    const auto index = static_cast<size_t>(type);
    if (index < kStatCount) ownRates[index] += value;
  };
  for (const EquipData& equip : equips) {
    const EquipMetaData* meta = equip.MetaData();
    if (!equip.Own() || !meta) continue;
    add(meta->own_type_1, equip.CurrentOwn1Stat());
    add(meta->own_type_2, equip.CurrentOwn2Stat());
    add(meta->own_type_3, equip.CurrentOwn3Stat());
  }
  sumsValid = true;
  sumsData = equips.data();
  sumsSize = equips.size();
}

const EquipData* EquipStats::Find(const std::vector<EquipData>& equips, int32_t id, eEquipType type) {
  if (!Same(equips, indexData, indexSize)) BuildIndex(equips);
  auto it = firstById.find(id);
  if (it == firstById.end()) return nullptr;
  if (it->second >= equips.size() || equips[it->second].id != id) {
    BuildIndex(equips);  // ids moved within the list
    it = firstById.find(id);
    if (it == firstById.end()) return nullptr;
  }
  const EquipData& first = equips[it->second];
  if (first.MetaData() && first.MetaData()->type == type) return &first;
  // The first of that id is of another type: a later one may still match.
  return FirstOf(equips, id, type);
}

void EquipStats::BuildIndex(const std::vector<EquipData>& equips) {
  firstById.clear();
  for (size_t i = 0; i < equips.size(); ++i) firstById.emplace(equips[i].id, static_cast<uint32_t>(i));
  indexData = equips.data();
  indexSize = equips.size();
}
