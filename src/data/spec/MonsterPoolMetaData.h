#pragma once
// The four enemy kinds a stage spawns from.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/GameMetaData.h"

class MonsterPoolMetaData : public GameMetaData {
 public:
  int32_t monster_1{};
  int32_t monster_2{};
  int32_t monster_3{};
  int32_t monster_4{};

  static const base::FieldTable<MonsterPoolMetaData>& JsonFields();
};
