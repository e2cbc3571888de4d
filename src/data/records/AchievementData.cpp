/*
 * Works out an achievement's goal and progress from its level and its spec row. Only id, cur and
 * lv are in the JSON table, so a record just read has no row until UpdateSpecData finds it by id.
 */
#include "data/records/AchievementData.h"

#include "data/SpecDataManager.h"

// Keeps the address of the caller's row, which must outlive this record or the next
// UpdateSpecData.
AchievementData::AchievementData(const AchievementMetaData& row) : id(row.id), metaData(&row) {}

void AchievementData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetAchievementMetaData(id) : nullptr;
}

int64_t AchievementData::Max() const {
  if (!metaData) return 0;
  const uint32_t l = static_cast<uint32_t>(lv);
  // Lv 3 gives 3 steps, so value 10 with value_inc 5 makes 25; lv 1 gives the bare value.
  const int32_t steps = static_cast<int32_t>(l * (l - 1u)) / 2;
  const uint32_t max = static_cast<uint32_t>(metaData->value) +
                       static_cast<uint32_t>(metaData->value_inc) * static_cast<uint32_t>(steps);
  return static_cast<int32_t>(max);
}

float AchievementData::Rate() const {
  const float max = static_cast<float>(Max());
  return max == 0 ? 0 : static_cast<float>(cur) / max;
}

bool AchievementData::IsMaxLvel() const { return metaData && lv >= metaData->max_level; }

const base::FieldTable<AchievementData>& AchievementData::JsonFields() {
  static const auto table = base::FieldTable<AchievementData>()
                                .Add("id", &AchievementData::id)
                                .Add("cur", &AchievementData::cur)
                                .Add("lv", &AchievementData::lv);
  return table;
}
