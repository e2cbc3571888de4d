/*
 * Numbers the kinds of reward and pairs each number with a text for the JSON code, through a
 * specialisation of base::JsonEnumNames. The enum and the name table carry the same members, so a
 * new kind has to be added to both.
 */
#pragma once
// What a reward gives.
#include <cstdint>
#include <utility>

#include "base/Json.h"

enum class eRewardType : int32_t {
  NONE = 0,
  JEWEL = 1,
  COIN = 2,
  MANA = 3,
  HERO = 4,
  STONE = 5,
  EXP = 6,
  AD = 7,
  CASH = 8,
  EQUIP = 9,
  ORE = 10,
  CHEST = 11,
  SCROLL = 12,
  BOOK = 13,
  RUNE = 14,
  TORCH = 15,
  MEDAL = 16,
  HERO_LEGEND = 17,
  ATTAINMENT = 18,
};

template <>
struct base::JsonEnumNames<eRewardType> {
  // The text is written out beside the value, so renaming an enumerator alone leaves its JSON text
  // as it was.
  static constexpr std::pair<eRewardType, const char*> names[] = {
      {eRewardType::NONE, "NONE"},
      {eRewardType::JEWEL, "JEWEL"},
      {eRewardType::COIN, "COIN"},
      {eRewardType::MANA, "MANA"},
      {eRewardType::HERO, "HERO"},
      {eRewardType::STONE, "STONE"},
      {eRewardType::EXP, "EXP"},
      {eRewardType::AD, "AD"},
      {eRewardType::CASH, "CASH"},
      {eRewardType::EQUIP, "EQUIP"},
      {eRewardType::ORE, "ORE"},
      {eRewardType::CHEST, "CHEST"},
      {eRewardType::SCROLL, "SCROLL"},
      {eRewardType::BOOK, "BOOK"},
      {eRewardType::RUNE, "RUNE"},
      {eRewardType::TORCH, "TORCH"},
      {eRewardType::MEDAL, "MEDAL"},
      {eRewardType::HERO_LEGEND, "HERO_LEGEND"},
      {eRewardType::ATTAINMENT, "ATTAINMENT"},
  };
};
