/*
 * Keeps wave setup, enemy stats and resource amounts for one level, with separate amounts under
 * the boss_ names.
 */
#pragma once
// A level of one of the three resource dungeons.
#include <cstdint>

#include "base/Json.h"
#include "base/Decimal.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class DungeonMetaData : public LocalizedMetaData {
 public:
  eDungeonType type{};
  int32_t stage_id{};
  int32_t condition_id{};
  int32_t spawn_cnt{};
  int32_t wave{};
  int32_t monster_pool_id{};
  int32_t boss_id{};
  base::Decimal hp{};
  base::Decimal boss_hp{};
  base::Decimal boss_atk{};
  float clear_time{};
  base::Decimal exp{};
  int64_t gold{};
  int64_t ore{};
  int32_t bg_id{};
  // A 64-bit integer with a ceiling near 9.2e18, unlike exp above, which is a base::Decimal.
  int64_t boss_exp{};
  int64_t boss_gold{};
  int64_t boss_ore{};

  static const base::FieldTable<DungeonMetaData>& JsonFields();
};
