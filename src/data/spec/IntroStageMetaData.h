/*
 * Uses plain int32_t for hp and atk, where the bandit and promotion rows use base::Decimal.
 */
#pragma once
// One enemy of the intro battle.
#include <cstdint>

#include "base/Json.h"
#include "data/spec/LocalizedMetaData.h"

class IntroStageMetaData : public LocalizedMetaData {
 public:
  int32_t monster_id{};
  int32_t boss_id{};
  int32_t wave{};
  int32_t hp{};
  int32_t atk{};
  int32_t bg_id{};

  static const base::FieldTable<IntroStageMetaData>& JsonFields();
};
