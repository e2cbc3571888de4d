/*
 * Checks how preferences are named, typed, defaulted, converted, recovered and cleared. The store
 * tests first create a TempPreferenceStore, then write and read through the static Preference
 * functions, and look at raw entries through Store() where the stored form matters. Reopening
 * between a write and a read shows that the value was really kept and not just held in memory.
 * Fallback arguments are often chosen to differ from the expected result, so that a missing key
 * cannot pass for a stored one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "base/Json.h"
#include "data/Pref.h"
#include "data/Preference.h"
#include "TempPreferenceStore.h"

namespace {

// The name table must be dense and in enum order, entry i holding value i. Names must also be
// unique: they are the storage keys, so two members sharing one would overwrite each other.
TEST(PreferenceKeys, FortyTwoMembersStoredUnderTheirNames) {
  // An assertion rather than an expectation, because the loop below indexes the table up to 41.
  ASSERT_EQ(std::size(base::JsonEnumNames<Pref>::names), 42u);
  std::set<std::string> seen;
  for (int32_t i = 0; i < 42; ++i) {
    const auto [pref, name] = base::JsonEnumNames<Pref>::names[i];
    EXPECT_EQ(static_cast<int32_t>(pref), i) << name;
    EXPECT_TRUE(seen.insert(name).second) << name;
  }
  EXPECT_STREQ(Preference::KeyName(Pref::LANGUAGE), "LANGUAGE");
  EXPECT_STREQ(Preference::KeyName(Pref::OFFLINE_REWARD_TIME), "OFFLINE_REWARD_TIME");
  EXPECT_STREQ(Preference::KeyName(Pref::SETTING_FRAME), "SETTING_FRAME");
}

// A fresh install: every key reads the default of its kind; a value written survives a reopen
// under exactly its member's name.
TEST(PreferenceStore, FreshInstallDefaultsAndKindsPerKey) {
  TempPreferenceStore prefs;
  struct Case {
    Pref pref;
    PrefKind kind;
    int32_t defaultValue;
  };
  // For flags the last column is 1 for on and 0 for off. For Text and Unused rows it is not
  // compared.
  const Case cases[] = {
      {Pref::LANGUAGE, PrefKind::Int, 0},         {Pref::EXIST_POST, PrefKind::Int, 0},
      {Pref::SPEC_VERSION, PrefKind::Int, 0},     {Pref::SPEC_DATA, PrefKind::Text, 0},
      {Pref::GUEST_ID, PrefKind::Text, 0},        {Pref::SOCIAL_ID, PrefKind::Text, 0},
      {Pref::AUTO_PLAY, PrefKind::Flag, 0},       {Pref::OFFLINE_REWARD_TIME, PrefKind::Text, 0},
      {Pref::CONTINUE_BOSS, PrefKind::Flag, 0},   {Pref::REQUEST_REVIEW, PrefKind::Flag, 0},
      {Pref::SETTING_BGM, PrefKind::Flag, 1},     {Pref::SETTING_SFX, PrefKind::Flag, 1},
      {Pref::SETTING_CAMERA_SHAKE, PrefKind::Flag, 1},
      {Pref::SETTING_DAMAGE_TEXT, PrefKind::Flag, 1},
      {Pref::SETTING_VIBRATION, PrefKind::Flag, 0},
      {Pref::CONTINUE_MISSION, PrefKind::Flag, 0},
      {Pref::SETTING_SKILL_READY, PrefKind::Flag, 0},
      {Pref::SETTING_FRAME, PrefKind::Int, 1},
      {Pref::BGM_V, PrefKind::Unused, 0},         {Pref::INTRO_VIEW, PrefKind::Unused, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Preference::KeyName(c.pref));
    const PrefSpec spec = GetPrefSpec(c.pref);
    EXPECT_EQ(spec.kind, c.kind);
    switch (c.kind) {
      case PrefKind::Flag:
        EXPECT_EQ(spec.defaultValue, c.defaultValue);
        // With nothing stored, the load hands back its fallback, so this checks the key's own
        // default as a caller would see it.
        EXPECT_EQ(Preference::LoadPreference(c.pref, spec.defaultValue > 0), c.defaultValue > 0);
        break;
      case PrefKind::Int:
        EXPECT_EQ(spec.defaultValue, c.defaultValue);
        EXPECT_EQ(Preference::LoadPreference(c.pref, spec.defaultValue), c.defaultValue);
        break;
      case PrefKind::Text:
        EXPECT_EQ(Preference::LoadPreference(c.pref, ""), "");
        break;
      case PrefKind::Unused:
        // Only the kind is checked for these keys. They can still be written and read, as BGM_V
        // shows below.
        break;
    }
  }

  Preference::SavePreference(Pref::SETTING_FRAME, 2);
  Preference::SavePreference(Pref::SETTING_BGM, false);
  Preference::SavePreference(Pref::SPEC_DATA, std::string("{\"Hero\":[]}"));
  Preference::SavePreference(Pref::BGM_V, 0.25f);
  prefs.Reopen();
  // Read by its literal name from the raw store, which pins the key's spelling. The fallback of -1
  // would reveal a missing entry.
  EXPECT_EQ(prefs.Store().GetInt("SETTING_FRAME", -1), 2);
  EXPECT_FALSE(Preference::LoadPreference(Pref::SETTING_BGM, true));
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_DATA, ""), "{\"Hero\":[]}");
  EXPECT_FLOAT_EQ(Preference::LoadPreference(Pref::BGM_V, 1.0f), 0.25f);
}

TEST(PreferenceStore, FlagsReadTrueAboveZero) {
  TempPreferenceStore prefs;
  const std::pair<int32_t, bool> cases[] = {{1, true}, {0, false}, {2, true}, {-1, false}};
  for (const auto& [stored, expected] : cases) {
    Preference::SavePreference(Pref::AUTO_PLAY, stored);
    // The fallback is the opposite of the expected value, so the check passes only if the stored
    // number decides: a stored 2 must give true although the fallback is false.
    EXPECT_EQ(Preference::LoadPreference(Pref::AUTO_PLAY, !expected), expected) << stored;
  }
  Preference::SavePreference(Pref::CONTINUE_BOSS, true);
  EXPECT_EQ(prefs.Store().GetInt("CONTINUE_BOSS", -1), 1);
}

// The same key can change type. Writing the integer 0 replaces the text, so a text read finds
// nothing while an integer read returns the stored 0 and not the fallback 7.
TEST(PreferenceStore, OfflineTimeResetByAnIntegerWrite) {
  TempPreferenceStore prefs;
  Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, "63871234567.5");
  ASSERT_EQ(Preference::LoadPreference(Pref::OFFLINE_REWARD_TIME, ""), "63871234567.5");
  Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, 0);
  prefs.Reopen();
  EXPECT_EQ(Preference::LoadPreference(Pref::OFFLINE_REWARD_TIME, ""), "");
  EXPECT_EQ(Preference::LoadPreference(Pref::OFFLINE_REWARD_TIME, 7), 0);
}

TEST(PreferenceStore, GuestIdComesFromTheCryptographicSourceAndIsNeverEmpty) {
  TempPreferenceStore prefs;
  const std::string a = Preference::LoadGuestId();
  const std::string b = Preference::LoadGuestId();
  EXPECT_EQ(a.size(), 36u);
  EXPECT_NE(a, b);  // nothing stored yet: a new id each time, not stored by reading
  EXPECT_FALSE(prefs.Store().HasKey("GUEST_ID"));
  Preference::SavePreference(Pref::GUEST_ID, a);
  EXPECT_EQ(Preference::LoadGuestId(), a);
  // After a social sign-in the key holds the empty text: a guest gets a fresh id, not "".
  Preference::SavePreference(Pref::GUEST_ID, "");
  EXPECT_EQ(Preference::LoadGuestId().size(), 36u);
}

// A damaged store must not orphan the guest account: the id comes back from its copy.
TEST(PreferenceStore, GuestIdSurvivesADamagedStore) {
  TempPreferenceStore prefs;
  const std::string id = Preference::NewGuestId();
  Preference::SavePreference(Pref::GUEST_ID, id);
  Preference::SavePreference(Pref::SPEC_VERSION, 3);
  // The store is closed before its file is overwritten, so that the garbage is what the reopened
  // store finds.
  prefs.Close();
  std::ofstream(prefs.Dir() + "/" + platform::PreferenceStore::kFileName, std::ios::trunc) << "garbage";
  prefs.Reopen();
  // LoadGuestId makes a new id when none is stored, so only equality with the old id proves that
  // it was recovered.
  EXPECT_EQ(Preference::LoadGuestId(), id);
  // The version is not brought back with the id; it reads its fallback again.
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, 0), 0);
  // After a social sign-in there is no guest id left to bring back.
  Preference::SavePreference(Pref::GUEST_ID, "");
  prefs.Close();
  std::ofstream(prefs.Dir() + "/" + platform::PreferenceStore::kFileName, std::ios::trunc) << "garbage";
  prefs.Reopen();
  // Asks for the key itself, since LoadGuestId would return a fresh id and hide whether the old
  // one had come back.
  EXPECT_FALSE(prefs.Store().HasKey("GUEST_ID"));
}

TEST(PreferenceStore, ClearDeletesEveryKey) {
  TempPreferenceStore prefs;
  Preference::SavePreference(Pref::SPEC_VERSION, 3);
  Preference::SavePreference(Pref::SOCIAL_ID, "abc");
  Preference::Clear();
  prefs.Reopen();
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, 0), 0);
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, ""), "");
}

}  // namespace
