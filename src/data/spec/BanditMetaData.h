/*
 * Keeps one raid level's numbers; attack and health are base::Decimal, while both times are whole
 * numbers, unlike the float clear_time of the dungeon rows.
 */
#pragma once
// A bandit raid level.
#include <cstdint>

#include "base/Json.h"
#include "base/Decimal.h"
#include "data/spec/GameMetaData.h"

class BanditMetaData : public GameMetaData {
 public:
  int32_t stage{};
  int32_t wave{};
  int32_t bandit_id{};
  base::Decimal atk{};
  base::Decimal hp{};
  int32_t rwd_cnt{};
  int32_t time{};
  int32_t clear_time{};
  int32_t bandit_count{};

  static const base::FieldTable<BanditMetaData>& JsonFields();
};
