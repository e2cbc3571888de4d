#include "data/Preference.h"

#include "platform/PreferenceStore.h"

void Preference::SavePreference(Pref pref, int32_t value) {
  platform::PreferenceStore::Current().SetInt(base::EnumName(pref), value);
}

void Preference::SavePreference(Pref pref, bool value) { SavePreference(pref, int32_t{value ? 1 : 0}); }

int32_t Preference::LoadPreference(Pref pref, int32_t defaultValue) {
  return platform::PreferenceStore::Current().GetInt(base::EnumName(pref), defaultValue);
}

bool Preference::LoadPreference(Pref pref, bool defaultValue) {
  return LoadPreference(pref, int32_t{defaultValue ? 1 : 0}) > 0;
}
