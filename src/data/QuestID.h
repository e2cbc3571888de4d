/*
 * Gives the actions reported to QuestManager fixed numbers, which quest and achievement rows are
 * matched against, and pairs each with its text for conversion by name.
 */
#pragma once
// The player actions that quests and achievements count.
#include <cstdint>
#include <utility>

#include "base/Json.h"

// Zero is a real action here, so a zero-initialised QuestID means OPEN_STAGE_CHEST and cannot
// serve as an empty value.
enum class QuestID : int32_t {
  OPEN_STAGE_CHEST = 0,
  GET_HERO = 1,
  GET_WEAPON = 2,
  GET_RING = 3,
  WATCH_AD = 4,
  TRAIN_GOLD = 5,
  MERGE_WEAPON = 6,
  MERGE_RING = 7,
  // Reported by QuestManager itself when a quest of the daily term becomes done.
  DAILY_QUEST_DONE = 8,
  KILL_MINIONS = 9,
  LEVEL_UP_CHAR = 10,
  PROMOTE_HERO = 11,
  POWER_UP_EQUIPMENT = 12,
  CLEAR_STAGE = 13,
  MISSION_CLEAR = 14,
  QUEST_DAILY_DONE_1 = 10001,
  QUEST_DAILY_DONE_2 = 10002,
  QUEST_DAILY_DONE_3 = 10003,
  QUEST_WEEKLY_DONE_1 = 20001,
  QUEST_WEEKLY_DONE_2 = 20002,
  QUEST_WEEKLY_DONE_3 = 20003,
};

template <>
struct base::JsonEnumNames<QuestID> {
  // Each member has one entry; a new member needs its own here, as the compiler does not check the
  // table against the enum.
  static constexpr std::pair<QuestID, const char*> names[] = {
      {QuestID::OPEN_STAGE_CHEST, "OPEN_STAGE_CHEST"},
      {QuestID::GET_HERO, "GET_HERO"},
      {QuestID::GET_WEAPON, "GET_WEAPON"},
      {QuestID::GET_RING, "GET_RING"},
      {QuestID::WATCH_AD, "WATCH_AD"},
      {QuestID::TRAIN_GOLD, "TRAIN_GOLD"},
      {QuestID::MERGE_WEAPON, "MERGE_WEAPON"},
      {QuestID::MERGE_RING, "MERGE_RING"},
      {QuestID::DAILY_QUEST_DONE, "DAILY_QUEST_DONE"},
      {QuestID::KILL_MINIONS, "KILL_MINIONS"},
      {QuestID::LEVEL_UP_CHAR, "LEVEL_UP_CHAR"},
      {QuestID::PROMOTE_HERO, "PROMOTE_HERO"},
      {QuestID::POWER_UP_EQUIPMENT, "POWER_UP_EQUIPMENT"},
      {QuestID::CLEAR_STAGE, "CLEAR_STAGE"},
      {QuestID::MISSION_CLEAR, "MISSION_CLEAR"},
      {QuestID::QUEST_DAILY_DONE_1, "QUEST_DAILY_DONE_1"},
      {QuestID::QUEST_DAILY_DONE_2, "QUEST_DAILY_DONE_2"},
      {QuestID::QUEST_DAILY_DONE_3, "QUEST_DAILY_DONE_3"},
      {QuestID::QUEST_WEEKLY_DONE_1, "QUEST_WEEKLY_DONE_1"},
      {QuestID::QUEST_WEEKLY_DONE_2, "QUEST_WEEKLY_DONE_2"},
      {QuestID::QUEST_WEEKLY_DONE_3, "QUEST_WEEKLY_DONE_3"},
  };
};
