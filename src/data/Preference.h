#pragma once
// The game's front of the device preference store: every value under a Pref member's name, every
// write flushed at once (the store commits each write). A flag is the integer 1 or 0, read back as
// true when greater than 0.
#include <cstdint>

#include "data/Pref.h"

class Preference {
 public:
  static void SavePreference(Pref pref, int32_t value);
  static void SavePreference(Pref pref, bool value);
  static int32_t LoadPreference(Pref pref, int32_t defaultValue);
  static bool LoadPreference(Pref pref, bool defaultValue);
};
