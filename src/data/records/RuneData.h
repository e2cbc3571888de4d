#pragma once
// One rune (save category "rune").
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/Json.h"

class EquipData;
class RuneMetaData;
class RuneCostMetaData;

class RuneData {
 public:
  int32_t id = 0;
  int32_t lv = 0;

  RuneData() = default;
  explicit RuneData(int32_t _id);

  // Links the rune's row and the cost row of its current level (rebuild after a level change).
  void UpdateSpecData();
  const RuneMetaData* MetaData() const { return metaData; }
  const RuneCostMetaData* CostMetaData() const { return costMetaData; }

  float RuneStat() const;
  float RuneNextStat() const;
  bool IsMaxLevel() const;
  // Every equipment item the cost row names (and the list holds) has the copies it needs; false
  // without a cost row. The upgrade and the relic tab's red dot ask this same rule.
  bool CanUpgrade() const;
  // What the current cost row asks of `equips`: per record it names (by index), the copies needed.
  // An item named twice needs both amounts together; an id with no record asks nothing.
  std::vector<std::pair<size_t, int64_t>> CostNeeds(const std::vector<EquipData>& equips) const;

  static const base::FieldTable<RuneData>& JsonFields();

 private:
  const RuneMetaData* metaData = nullptr;
  const RuneCostMetaData* costMetaData = nullptr;
};
