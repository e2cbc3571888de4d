/*
 * Ties each tuning key to an enum member and to the text that the server rows use. DataManager
 * turns a member into its name and searches the rows for that text, so the enum and the name table
 * must change together.
 */
#pragma once
// Keys of the server configuration rows; a row's `key` is the member's name (exact case).
#include <cstdint>
#include <utility>

#include "base/Json.h"

enum class ConfigType : int32_t {
  stage_box_reward_value = 0,
  heroes_default_mana_value = 1,
  stageReward_multiple = 2,
  offlineReward_multiple = 3,
  bossReward_multiple = 4,
  popcoin_multiple = 5,
  popcoin_default = 6,
  popcoin_term = 7,
  // The numbers jump from 7 to 9 here; the row lookup goes by name, not by number.
  awaken_cooltime_value = 9,
  awaken_activetime_value = 10,
  book_open_stage = 11,
  synergy_open_stage = 12,
  rune_open_stage = 13,
  bandit_open_stage = 14,
  bandit_enter_scroll = 15,
};

template <>
struct base::JsonEnumNames<ConfigType> {
  // A new member needs its pair here too, spelled exactly like the server key, because the
  // comparison is case-sensitive.
  static constexpr std::pair<ConfigType, const char*> names[] = {
      {ConfigType::stage_box_reward_value, "stage_box_reward_value"},
      {ConfigType::heroes_default_mana_value, "heroes_default_mana_value"},
      {ConfigType::stageReward_multiple, "stageReward_multiple"},
      {ConfigType::offlineReward_multiple, "offlineReward_multiple"},
      {ConfigType::bossReward_multiple, "bossReward_multiple"},
      {ConfigType::popcoin_multiple, "popcoin_multiple"},
      {ConfigType::popcoin_default, "popcoin_default"},
      {ConfigType::popcoin_term, "popcoin_term"},
      {ConfigType::awaken_cooltime_value, "awaken_cooltime_value"},
      {ConfigType::awaken_activetime_value, "awaken_activetime_value"},
      {ConfigType::book_open_stage, "book_open_stage"},
      {ConfigType::synergy_open_stage, "synergy_open_stage"},
      {ConfigType::rune_open_stage, "rune_open_stage"},
      {ConfigType::bandit_open_stage, "bandit_open_stage"},
      {ConfigType::bandit_enter_scroll, "bandit_enter_scroll"},
  };
};
