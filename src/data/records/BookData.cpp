/*
 * Computes a book's present and next bonus and its upgrade rate as straight lines over the level.
 * The figures come from a spec row found by id, so UpdateSpecData must follow a read; without a
 * row they are 0.
 */
#include "data/records/BookData.h"

#include "data/SpecDataManager.h"

BookData::BookData(int32_t _id) : id(_id) { UpdateSpecData(); }

void BookData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetBookMetaData(id) : nullptr;
}

float BookData::BookStat() const { return metaData ? metaData->stat_inc * static_cast<float>(lv) : 0; }

float BookData::BookNextStat() const {
  // Adding in 64 bits keeps the largest level from overflowing.
  return metaData ? metaData->stat_inc * static_cast<float>(int64_t{lv} + 1) : 0;
}

float BookData::UpgradeRate() const {
  // A rate_dec of 0.1 at lv 3 gives 0.7.
  return metaData ? 1.0f - metaData->rate_dec * static_cast<float>(lv) : 0;
}

bool BookData::IsMaxLevel() const { return metaData && lv >= metaData->maxLv; }

const base::FieldTable<BookData>& BookData::JsonFields() {
  static const auto table = base::FieldTable<BookData>()
                                .Add("id", &BookData::id)
                                .Add("lv", &BookData::lv)
                                .Add("count", &BookData::count);
  return table;
}
