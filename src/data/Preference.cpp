#include "data/Preference.h"

#include "base/Json.h"
#include "base/Random.h"
#include "platform/PreferenceStore.h"

namespace {
platform::PreferenceStore* overrideStore = nullptr;
}

platform::PreferenceStore& Preference::Store() {
  return overrideStore ? *overrideStore : platform::PreferenceStore::Current();
}

void Preference::SetStore(platform::PreferenceStore* store) { overrideStore = store; }

const char* Preference::KeyName(Pref pref) { return base::EnumName(pref); }

void Preference::SavePreference(Pref pref, int32_t value) { Store().SetInt(KeyName(pref), value); }

void Preference::SavePreference(Pref pref, bool value) {
  SavePreference(pref, value ? int32_t{1} : int32_t{0});
}

void Preference::SavePreference(Pref pref, float value) { Store().SetFloat(KeyName(pref), value); }

void Preference::SavePreference(Pref pref, std::string_view value) {
  // The guest id is a guest account's whole credential: it is also kept beside the store, so a
  // damaged store does not orphan the account.
  if (pref == Pref::GUEST_ID) {
    Store().SetKeptString(KeyName(pref), value);
  } else {
    Store().SetString(KeyName(pref), value);
  }
}

int32_t Preference::LoadPreference(Pref pref, int32_t defaultValue) {
  return Store().GetInt(KeyName(pref), defaultValue);
}

bool Preference::LoadPreference(Pref pref, bool defaultValue) {
  return LoadPreference(pref, defaultValue ? int32_t{1} : int32_t{0}) > 0;
}

float Preference::LoadPreference(Pref pref, float defaultValue) {
  return Store().GetFloat(KeyName(pref), defaultValue);
}

std::string Preference::LoadPreference(Pref pref, std::string_view defaultValue) {
  return Store().GetString(KeyName(pref), defaultValue);
}

std::string Preference::LoadGuestId() {
  // The key holds the empty text after a social sign-in; that is no id to sign in with.
  std::string id = LoadPreference(Pref::GUEST_ID, std::string_view());
  return id.empty() ? NewGuestId() : id;
}

std::string Preference::NewGuestId() { return base::CryptoRandomUuid(); }

void Preference::Clear() { Store().DeleteAll(); }
