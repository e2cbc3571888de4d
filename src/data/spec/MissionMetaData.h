/*
 * Row type of the Mission table, holding default values until its keys are read.
 */
#pragma once
// One step of a mission stage.
#include <cstdint>

#include "base/Json.h"
#include "base/Decimal.h"
#include "data/spec/LocalizedMetaData.h"

class MissionMetaData : public LocalizedMetaData {
 public:
  int32_t stage_id{};
  int32_t progress_id{};
  int32_t spawn_cnt{};
  int32_t wave{};
  int32_t monster_pool_id{};
  int32_t boss_id{};
  // Decimal rather than float, since fractional numbers arrive as their literal text and keep
  // their digits exactly.
  base::Decimal hp{};
  base::Decimal boss_hp{};
  base::Decimal boss_atk{};
  int64_t rwd_jewel{};
  int32_t rwd_stone{};
  int32_t bg_id{};
  float clear_time{};

  static const base::FieldTable<MissionMetaData>& JsonFields();
};
