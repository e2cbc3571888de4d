#pragma once
// One rune (save category "rune").
#include <cstdint>

#include "base/Json.h"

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
  // without a cost row.
  bool CanUpgrade() const;

  static const base::FieldTable<RuneData>& JsonFields();

 private:
  const RuneMetaData* metaData = nullptr;
  const RuneCostMetaData* costMetaData = nullptr;
};
