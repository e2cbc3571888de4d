#pragma once
// One book relic (save category "book").
#include <cstdint>

#include "base/Json.h"

class BookMetaData;

class BookData {
 public:
  int32_t id = 0;
  int32_t lv = 0;
  int32_t count = 0;  // copies not yet spent on upgrades

  BookData() = default;  // for reading
  explicit BookData(int32_t _id);

  void UpdateSpecData();
  const BookMetaData* MetaData() const { return metaData; }

  float BookStat() const;
  float BookNextStat() const;
  float UpgradeRate() const;
  bool CanUpgrade() const { return count > 0; }
  bool IsMaxLevel() const;

  static const base::FieldTable<BookData>& JsonFields();

 private:
  const BookMetaData* metaData = nullptr;
};
