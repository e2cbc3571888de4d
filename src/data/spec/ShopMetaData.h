/*
 * Row type for a purchase: price_type names the currency, price the amount, and the reward fields
 * what is given.
 */
#pragma once
// A shop row: price and what it gives.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/eRewardType.h"
#include "data/spec/SpecEnums.h"

class ShopMetaData : public LocalizedMetaData {
 public:
  eCurrencyType price_type{};
  // A float, unlike the integer price of MileageShopMetaData.
  float price{};
  eRewardType reward_type{};
  int32_t reward_key{};
  int32_t reward_amount{};
  float bonus_rate{};
  int32_t bonus{};
  int32_t total_amount{};
  int32_t m_point{};

  static const base::FieldTable<ShopMetaData>& JsonFields();
};
