#pragma once
// One training line (save category "training", inside TrainingWrapperData).
#include <cstdint>
#include <string>

#include "base/Json.h"

class TrainingMetaData;

class TrainingData {
 public:
  int32_t lv = 0;
  int32_t id = 0;
  int64_t overLevel = 0;  // levels taken away by the load's clamp, summed
  std::string overLevelDate;

  TrainingData() = default;
  explicit TrainingData(const TrainingMetaData& metaData);

  void UpdateSpecData();
  const TrainingMetaData* MetaData() const { return metaData; }

  float Stat() const;
  float NextStat() const;
  int64_t Cost() const { return GetCost(); }
  int64_t GetCost() const;
  bool IsMaxLevel() const;
  // The stat of the current level (or of the next one) as shown: a NUMBER line in the unit form
  // ("1.23M"), any other as a percentage ("12.3%"); empty at the last level for both.
  std::string GetStatText(bool isNext) const;

  static const base::FieldTable<TrainingData>& JsonFields();

 private:
  const TrainingMetaData* metaData = nullptr;
};
