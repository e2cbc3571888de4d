#pragma once
// A hero summon level: it holds the lifetime summon count last <= n < exp.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class HeroChestLvMetaData : public LocalizedMetaData {
 public:
  int32_t lv{};
  int64_t last{};
  int64_t exp{};
  int32_t hero_1{};
  int32_t hero_2{};
  int32_t hero_3{};
  int32_t hero_5{};

  static const base::FieldTable<HeroChestLvMetaData>& JsonFields();
};
