#pragma once
// A party level: it holds the accumulated experience last <= e < exp.
#include <cstdint>

#include "base/Json.h"
#include "base/Decimal.h"
#include "data/spec/GameMetaData.h"

class LevelExpMetaData : public GameMetaData {
 public:
  int32_t lv{};
  base::Decimal last{};
  base::Decimal exp{};
  int32_t lvUp_point{};
  int32_t knights_cnt{};

  static const base::FieldTable<LevelExpMetaData>& JsonFields();
};
