/*
 * Keeps shared names in one place, the literals as compile-time constants and the two strings as
 * objects built at program start.
 */
#pragma once
// Fixed texts: ranking key, chat channel, store link.
#include <string>

class StringConst {
 public:
  static constexpr const char* PREF_USER_DATA_KEY_NAME = "UserData";
  static constexpr const char* PREF_HERO_DATA_KEY_NAME = "HeroData";
  static constexpr const char* PREF_EQUIP_DATA_KEY_NAME = "EquipData";
  static constexpr const char* SCORE_RANKING_KEY = "SCORE_RANKING";
  static constexpr const char* CHAT_PUBLIC_CHANNEL = "TAVRINHOLD_PUBLIC";
  static inline const std::string PACKAGE = "com.quillory.app.tavrinholds";
  // Built from PACKAGE, which must stay declared above it to be initialised first.
  static inline const std::string MARKET_URL = "market://details?id=" + PACKAGE;
};
