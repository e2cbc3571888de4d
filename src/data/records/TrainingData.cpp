/*
 * Computes a training line's stat, price and display text from its level and linked row. The price
 * comes from the level alone, so it works without a row.
 */
#include "data/records/TrainingData.h"

#include "data/SpecDataManager.h"
#include "data/Util.h"

TrainingData::TrainingData(const TrainingMetaData& row) : id(row.id), metaData(&row) {}

void TrainingData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetTrainingMetaData(id) : nullptr;
}

float TrainingData::Stat() const { return metaData ? metaData->train_inc * static_cast<float>(lv) : 0; }

float TrainingData::NextStat() const {
  return metaData ? metaData->train_inc * static_cast<float>(int64_t{lv} + 1) : 0;
}

// lv x lv x 10 in 64 bits, wrapping instead of overflowing.
int64_t TrainingData::GetCost() const {
  // Widened with its sign before the unsigned multiplication: level 5 costs 250, and -3 would give
  // 90.
  const uint64_t l = static_cast<uint64_t>(int64_t{lv});
  return static_cast<int64_t>(l * l * 10u);
}

bool TrainingData::IsMaxLevel() const { return metaData && lv >= metaData->train_maxLv; }

std::string TrainingData::GetStatText(bool isNext) const {
  // An empty text stands for both a missing row and the last level, so callers cannot tell the two
  // apart by it.
  if (!metaData || IsMaxLevel()) return {};
  // With train_inc 0.5 at level 4, the current value is 2.0 and the next 2.5.
  const float value = metaData->train_inc * static_cast<float>(int64_t{lv} + (isNext ? 1 : 0));
  if (metaData->value_type != eValueType::NUMBER) return Util::GetPercentText(value);
  return Util::GetConvertUnit(Util::TruncateToLong(value));
}

const base::FieldTable<TrainingData>& TrainingData::JsonFields() {
  static const auto table = base::FieldTable<TrainingData>()
                                .Add("lv", &TrainingData::lv)
                                .Add("id", &TrainingData::id)
                                .Add("overLevel", &TrainingData::overLevel)
                                .Add("overLevelDate", &TrainingData::overLevelDate);
  return table;
}
