/*
 * Measures a quest's saved count against the target in its linked row.
 */
#include "data/records/QuestData.h"

#include "data/SpecDataManager.h"

// Keeps the address of the row, which must therefore outlive this record or the next
// UpdateSpecData call.
QuestData::QuestData(const QuestMetaData& row) : id(row.id), metaData(&row) {}

void QuestData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetQuestMetaData(id) : nullptr;
}

int64_t QuestData::Max() const { return metaData ? metaData->value : 0; }

float QuestData::Rate() const {
  const float max = static_cast<float>(Max());
  // Guards the division when the target is 0 or no row is linked. The result is not capped: 15 of
  // 10 gives 1.5.
  return max == 0 ? 0 : static_cast<float>(cur) / max;
}

const base::FieldTable<QuestData>& QuestData::JsonFields() {
  static const auto table = base::FieldTable<QuestData>()
                                .Add("id", &QuestData::id)
                                .Add("cur", &QuestData::cur)
                                .Add("rewarded", &QuestData::rewarded);
  return table;
}
