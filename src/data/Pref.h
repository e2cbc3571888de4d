#pragma once
// Keys of the local preference store. A value is stored under the member's name (LANGUAGE under
// "LANGUAGE"). Members without a kind are kept for their numbers and have no reader or writer.
#include <cstdint>
#include <utility>

#include "base/Json.h"

enum class Pref : int32_t {
  LANGUAGE = 0,
  BGM_V = 1,
  SFX_V = 2,
  NOTIFICATION = 3,
  SEASON = 4,
  EXIST_POST = 5,
  DATA_USER = 6,
  DATA_CARD = 7,
  DATA_SEASON_REWARD = 8,
  DATA_UPGRADE = 9,
  DATA_TIME = 10,
  DATA_PURCHASE = 11,
  DATA_QUEST = 12,
  DATA_MODE = 13,
  DATA_SPECIAL_SHOP = 14,
  DATA_WIN_REWARD = 15,
  DATA_GUIDE_MISSION = 16,
  LAST_PLANET = 17,
  KEEP_SCREEN_ON = 18,
  UPGRADE_PUSH = 19,
  RESEARCH_PUSH = 20,
  SPEC_VERSION = 21,
  SPEC_DATA = 22,
  GUEST_ID = 23,
  SOCIAL_ID = 24,
  APPLE_ID = 25,
  SPLASH_IDFA_CHECK = 26,
  LOBBY_LEAGUE_TYPE = 27,
  MASTER_LEAGUE_ENTER_HELP = 28,
  AUTO_PLAY = 29,
  OFFLINE_REWARD_TIME = 30,
  CONTINUE_BOSS = 31,
  REQUEST_REVIEW = 32,
  SETTING_BGM = 33,
  SETTING_SFX = 34,
  SETTING_CAMERA_SHAKE = 35,
  SETTING_DAMAGE_TEXT = 36,
  SETTING_VIBRATION = 37,
  CONTINUE_MISSION = 38,
  INTRO_VIEW = 39,
  SETTING_SKILL_READY = 40,
  SETTING_FRAME = 41,
};

template <>
struct base::JsonEnumNames<Pref> {
  static constexpr std::pair<Pref, const char*> names[] = {
      {Pref::LANGUAGE, "LANGUAGE"},
      {Pref::BGM_V, "BGM_V"},
      {Pref::SFX_V, "SFX_V"},
      {Pref::NOTIFICATION, "NOTIFICATION"},
      {Pref::SEASON, "SEASON"},
      {Pref::EXIST_POST, "EXIST_POST"},
      {Pref::DATA_USER, "DATA_USER"},
      {Pref::DATA_CARD, "DATA_CARD"},
      {Pref::DATA_SEASON_REWARD, "DATA_SEASON_REWARD"},
      {Pref::DATA_UPGRADE, "DATA_UPGRADE"},
      {Pref::DATA_TIME, "DATA_TIME"},
      {Pref::DATA_PURCHASE, "DATA_PURCHASE"},
      {Pref::DATA_QUEST, "DATA_QUEST"},
      {Pref::DATA_MODE, "DATA_MODE"},
      {Pref::DATA_SPECIAL_SHOP, "DATA_SPECIAL_SHOP"},
      {Pref::DATA_WIN_REWARD, "DATA_WIN_REWARD"},
      {Pref::DATA_GUIDE_MISSION, "DATA_GUIDE_MISSION"},
      {Pref::LAST_PLANET, "LAST_PLANET"},
      {Pref::KEEP_SCREEN_ON, "KEEP_SCREEN_ON"},
      {Pref::UPGRADE_PUSH, "UPGRADE_PUSH"},
      {Pref::RESEARCH_PUSH, "RESEARCH_PUSH"},
      {Pref::SPEC_VERSION, "SPEC_VERSION"},
      {Pref::SPEC_DATA, "SPEC_DATA"},
      {Pref::GUEST_ID, "GUEST_ID"},
      {Pref::SOCIAL_ID, "SOCIAL_ID"},
      {Pref::APPLE_ID, "APPLE_ID"},
      {Pref::SPLASH_IDFA_CHECK, "SPLASH_IDFA_CHECK"},
      {Pref::LOBBY_LEAGUE_TYPE, "LOBBY_LEAGUE_TYPE"},
      {Pref::MASTER_LEAGUE_ENTER_HELP, "MASTER_LEAGUE_ENTER_HELP"},
      {Pref::AUTO_PLAY, "AUTO_PLAY"},
      {Pref::OFFLINE_REWARD_TIME, "OFFLINE_REWARD_TIME"},
      {Pref::CONTINUE_BOSS, "CONTINUE_BOSS"},
      {Pref::REQUEST_REVIEW, "REQUEST_REVIEW"},
      {Pref::SETTING_BGM, "SETTING_BGM"},
      {Pref::SETTING_SFX, "SETTING_SFX"},
      {Pref::SETTING_CAMERA_SHAKE, "SETTING_CAMERA_SHAKE"},
      {Pref::SETTING_DAMAGE_TEXT, "SETTING_DAMAGE_TEXT"},
      {Pref::SETTING_VIBRATION, "SETTING_VIBRATION"},
      {Pref::CONTINUE_MISSION, "CONTINUE_MISSION"},
      {Pref::INTRO_VIEW, "INTRO_VIEW"},
      {Pref::SETTING_SKILL_READY, "SETTING_SKILL_READY"},
      {Pref::SETTING_FRAME, "SETTING_FRAME"},
  };
};

// What a key holds: an integer, a flag (an integer read as true when above 0), a text, or nothing
// (an unused key).
enum class PrefKind { Unused, Int, Flag, Text };

// The kind of each key and, for integers and flags, the default its readers pass (texts default to
// the empty text, but GUEST_ID, whose default is a new guest id, and LANGUAGE, whose default is
// the device's recommended language).
struct PrefSpec {
  PrefKind kind;
  int32_t defaultValue;
};

constexpr PrefSpec GetPrefSpec(Pref pref) {
  switch (pref) {
    case Pref::LANGUAGE: return {PrefKind::Int, 0};
    case Pref::EXIST_POST: return {PrefKind::Int, 0};
    case Pref::SPEC_VERSION: return {PrefKind::Int, 0};
    case Pref::SPEC_DATA: return {PrefKind::Text, 0};
    case Pref::GUEST_ID: return {PrefKind::Text, 0};
    case Pref::SOCIAL_ID: return {PrefKind::Text, 0};
    case Pref::AUTO_PLAY: return {PrefKind::Flag, 0};
    case Pref::OFFLINE_REWARD_TIME: return {PrefKind::Text, 0};
    case Pref::CONTINUE_BOSS: return {PrefKind::Flag, 0};
    case Pref::REQUEST_REVIEW: return {PrefKind::Flag, 0};
    case Pref::SETTING_BGM: return {PrefKind::Flag, 1};
    case Pref::SETTING_SFX: return {PrefKind::Flag, 1};
    case Pref::SETTING_CAMERA_SHAKE: return {PrefKind::Flag, 1};
    case Pref::SETTING_DAMAGE_TEXT: return {PrefKind::Flag, 1};
    case Pref::SETTING_VIBRATION: return {PrefKind::Flag, 0};
    case Pref::CONTINUE_MISSION: return {PrefKind::Flag, 0};
    case Pref::SETTING_SKILL_READY: return {PrefKind::Flag, 0};
    case Pref::SETTING_FRAME: return {PrefKind::Int, 1};
    default: return {PrefKind::Unused, 0};
  }
}
