#pragma once
// One mileage-shop row (save category "mileageShop"): bought today.
#include <cstdint>

#include "base/Json.h"

class MileageShopMetaData;

class MileageShopData {
 public:
  int32_t id = 0;
  int32_t count = 0;

  MileageShopData() = default;
  explicit MileageShopData(int32_t _id);

  void UpdateSpecData();
  const MileageShopMetaData* MetaData() const { return metaData; }
  void InitBuyCount() { count = 0; }

  // Bought up to the daily limit (a row without a limit never completes).
  bool Complete() const;
  // Locked until the stage passes the row's unlock_lv.
  bool Lock() const;

  static const base::FieldTable<MileageShopData>& JsonFields();

 private:
  const MileageShopMetaData* metaData = nullptr;
};
