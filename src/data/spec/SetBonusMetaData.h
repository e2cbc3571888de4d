#pragma once
// The bonus of owning a whole equipment set (every item of a rarity and grade).
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class SetBonusMetaData : public LocalizedMetaData {
 public:
  int32_t rarity{};
  int32_t grade{};
  eSetBonusType bonus_type{};
  float value{};
  int32_t rwd{};

  static const base::FieldTable<SetBonusMetaData>& JsonFields();
};
