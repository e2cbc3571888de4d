/*
 * A plain record for one stage, with public fields and a JsonFields table that lists them by key
 * on top of the localized base's fields.
 */
#pragma once
// A stage of the main battle: waves, enemy and boss numbers, rewards per kill, drops.
#include <cstdint>

#include "base/Json.h"
#include "base/Decimal.h"
#include "data/spec/LocalizedMetaData.h"
#include "data/spec/SpecEnums.h"

class StageMetaData : public LocalizedMetaData {
 public:
  // The empty braces start each number at zero, so a new record holds no indeterminate values.
  int32_t stage_id{};
  int32_t spawn_cnt{};
  int32_t wave{};
  int32_t stage_rwd_chest{};
  float stage_rwd_value{};
  int32_t monster_pool_id{};
  int32_t boss_id{};
  base::Decimal hp{};
  base::Decimal boss_hp{};
  base::Decimal atk{};
  base::Decimal boss_atk{};
  base::Decimal exp{};
  int64_t gold{};
  int64_t ore{};
  eEquipType equip_type{};
  int32_t equip_rarity{};
  int32_t equip_grade{};
  float drop_rate{};
  int32_t bg_id{};
  int32_t clear_rwd{};
  float boss_time{};

  static const base::FieldTable<StageMetaData>& JsonFields();
};
