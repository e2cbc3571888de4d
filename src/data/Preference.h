#pragma once
// The game's front of the device's key-value preference store. Every value is stored under the
// name of a `Pref` member; every write is flushed to disk before it returns. Nothing else in the
// game touches the platform store.
//
// Reading a key that is absent, or that was last written with another kind, gives the default;
// writing the integer 0 over the offline-start text therefore resets it to "no offline start".
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/Pref.h"

namespace platform {
class PreferenceStore;
}

class Preference {
 public:
  static void SavePreference(Pref pref, int32_t value);
  static void SavePreference(Pref pref, bool value);  // 1 or 0 through the integer form
  static void SavePreference(Pref pref, float value);
  static void SavePreference(Pref pref, std::string_view value);
  static void SavePreference(Pref pref, const std::string& value) {
    SavePreference(pref, std::string_view(value));
  }
  static void SavePreference(Pref pref, const char* value) {
    SavePreference(pref, std::string_view(value ? value : ""));
  }

  static int32_t LoadPreference(Pref pref, int32_t defaultValue);
  static bool LoadPreference(Pref pref, bool defaultValue);  // the integer read, > 0
  static float LoadPreference(Pref pref, float defaultValue);
  static std::string LoadPreference(Pref pref, std::string_view defaultValue);
  static std::string LoadPreference(Pref pref, const std::string& defaultValue) {
    return LoadPreference(pref, std::string_view(defaultValue));
  }
  static std::string LoadPreference(Pref pref, const char* defaultValue) {
    return LoadPreference(pref, std::string_view(defaultValue ? defaultValue : ""));
  }

  // The stored guest id, or a new one when none (or the empty text) is stored; the new id is not
  // stored here (the sign-in stores the id it used).
  static std::string LoadGuestId();
  // A new guest id: a random UUID text from the system's cryptographic source. The guest id is a
  // guest account's whole credential, so it never comes from the game's random streams.
  static std::string NewGuestId();

  // Deletes every key and flushes.
  static void Clear();

  // The key under which `pref` is stored (its member name).
  static const char* KeyName(Pref pref);

  // The store in use: the process-wide one unless a test set its own (nullptr restores it).
  static platform::PreferenceStore& Store();
  static void SetStore(platform::PreferenceStore* store);
};
