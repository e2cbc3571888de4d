// The settings and language popups as a player opens them from the lobby's top bar: every
// toggle stored and applied, the frame rate, and the language change, which restarts the game
// in the new language only once the player's progress is on the server.
#include <string>

#include "GamePopupFixture.h"
#include "data/Preference.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "platform/DeviceInfo.h"
#include "engine/AudioToolkit.h"
#include "popups/PopupLanguageSelect.h"
#include "ui_toolkit/UETabButton.h"

namespace {

using devserver::Fault;

// With no toolkit the result is -1, which matches neither the 1 nor the 0 the test compares with,
// so a missing toolkit fails the check instead of passing as muted.
float MusicVolume() {
  engine::AudioToolkit* toolkit = engine::AudioToolkit::Current();
  return toolkit ? toolkit->GetCategoryVolume(engine::AudioToolkit::kMusic) : -1.0f;
}
float EffectVolume() {
  engine::AudioToolkit* toolkit = engine::AudioToolkit::Current();
  return toolkit ? toolkit->GetCategoryVolume(engine::AudioToolkit::kSfx) : -1.0f;
}

TEST(SettingsPopupTest, EveryToggleIsStoredAndApplied) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_TRUE(game.Open("Lobby/Top/Setting", ePopupType::Setting));
  // The spec version and the UID are read from the running game, so new spec data or another
  // account doesn't break this check; the labels, the spacing and "REAL" are fixed.
  EXPECT_EQ(game.Shown("Popup/Setting/Version"), "APP VER. " + platform::DeviceInfo::AppVersion() +
                                                     "  REAL  |  SPEC VER. " +
                                                     std::to_string(SpecDataManager::Instance()->SpecVersion()) +
                                                     "  |  UID. " + std::to_string(game.Uid()));
  game.Screenshot("settings");

  // Each row ties a toggle's node name to the key it is stored under and the getter the game
  // reads. A new toggle needs only a new row.
  const struct {
    const char* name;
    Pref pref;
    bool (*isOn)();
    // The value expected before the first click in a fresh game.
    bool firstStart;
  } toggles[] = {
      {"BGM", Pref::SETTING_BGM, &DataManager::IsSettingBGM, true},
      {"SFX", Pref::SETTING_SFX, &DataManager::IsSettingSFX, true},
      {"CameraShake", Pref::SETTING_CAMERA_SHAKE, &DataManager::IsSettingCameraShake, true},
      {"DamageText", Pref::SETTING_DAMAGE_TEXT, &DataManager::IsSettingDamageText, true},
      {"Vibration", Pref::SETTING_VIBRATION, &DataManager::IsSettingVibration, false},
      {"SkillReady", Pref::SETTING_SKILL_READY, &DataManager::IsSettingSkillReady, false},
  };
  for (const auto& t : toggles) {
    SCOPED_TRACE(t.name);
    const std::string check = std::string("Popup/Setting/") + t.name + "/Box/Check";
    EXPECT_EQ(t.isOn(), t.firstStart);
    EXPECT_EQ(game.IsActive(check), t.firstStart);
    // Two clicks per toggle: Vibration starts false, so it goes to true and back to false. Every
    // setting ends as it began, and the next row starts from an untouched state.
    for (bool expected : {!t.firstStart, t.firstStart}) {
      ASSERT_TRUE(game.Click(std::string("Popup/Setting/") + t.name));
      EXPECT_EQ(t.isOn(), expected);
      EXPECT_EQ(game.IsActive(check), expected);
      // The fallback is the opposite of the expected value, so a key that was never written fails
      // the check.
      EXPECT_EQ(Preference::LoadPreference(t.pref, !expected), expected);
      if (t.pref == Pref::SETTING_BGM) {
        EXPECT_EQ(MusicVolume(), expected ? 1.0f : 0.0f);
      }
      if (t.pref == Pref::SETTING_SFX) {
        EXPECT_EQ(EffectVolume(), expected ? 1.0f : 0.0f);
      }
    }
  }

  // The frame rate: 45 at first, each choice applied at once with only its mark shown.
  EXPECT_EQ(DataManager::SettingFrameIdx(), 1);
  const int fps[] = {30, 45, 60};
  // Index 1 is already in use, so the run starts with 2 to force a change. The repeated 1 at the
  // end checks that choosing the current rate again keeps both it and its mark.
  for (int idx : {2, 0, 1, 1}) {
    SCOPED_TRACE(idx);
    ASSERT_TRUE(game.Click("Popup/Setting/Frame" + std::to_string(idx)));
    EXPECT_EQ(game.GetEngine().TargetFrameRate(), fps[idx]);
    // The fallback -1 is no valid index, so a missing entry can't pass for a choice.
    EXPECT_EQ(Preference::LoadPreference(Pref::SETTING_FRAME, -1), idx);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.IsActive("Popup/Setting/Frame" + std::to_string(i) + "/Check"), i == idx);
  }

  // The notice button opens the end-of-service notice over the settings.
  ASSERT_TRUE(game.Click("Popup/Setting/Notice"));
  EXPECT_TRUE(game.WaitForPopup(ePopupType::End));
  EXPECT_TRUE(game.IsShown(ePopupType::Setting));
}

TEST(SettingsPopupTest, ChangingTheLanguageRestartsOnceTheProgressIsSaved) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // Taken before the restart, for the lookup in the server's store once the game is back at the
  // title.
  const int32_t uid = game.Uid();
  DataManager::Instance()->AddJewel(4321);
  // Read after the addition, so it is the full balance that both the failed and the successful
  // save are compared with.
  const int64_t jewels = DataManager::Jewel();
  ASSERT_TRUE(game.Open("Lobby/Top/Setting", ePopupType::Setting));
  ASSERT_TRUE(game.Click("Popup/Setting/BGM"));  // music off, to survive the restart
  ASSERT_TRUE(game.Click("Popup/Setting/Language"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::LanguageSelect));
  game.StepSeconds(0.3);
  EXPECT_TRUE(game.Node("Popup/LanguageSelect/English")->GetComponent<UETabButton>()->IsSelected());
  EXPECT_FALSE(game.Node("Popup/LanguageSelect/Korean")->GetComponent<UETabButton>()->IsSelected());
  game.Screenshot("language");

  // The language in use only closes the popup.
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click("Popup/LanguageSelect/Confirm"));
  game.StepSeconds(0.3);
  EXPECT_FALSE(game.IsShown(ePopupType::LanguageSelect));
  EXPECT_TRUE(game.IsShown(ePopupType::Setting));
  EXPECT_EQ(game.Saves(), saves);

  // Korean: a save that fails keeps the game running in English, with nothing lost.
  game.Server().InjectFault("users/data/save", Fault::Status(500), 50);
  ASSERT_TRUE(game.Click("Popup/Setting/Language"));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Click("Popup/LanguageSelect/Korean"));
  ASSERT_TRUE(game.Click("Popup/LanguageSelect/Confirm"));
  game.StepSeconds(0.3);
  EXPECT_FALSE(game.IsShown(ePopupType::Setting));
  // This must hold before the wait below, which would end at once if the loading popup had never
  // appeared.
  EXPECT_TRUE(game.IsShown(ePopupType::Loading));
  ASSERT_TRUE(game.StepUntil([] { return !TitleGame::IsShown(ePopupType::Loading); }, 90));
  EXPECT_EQ(LanguageManager::Instance()->GetLanguage(), Language::EN);
  EXPECT_EQ(DataManager::User()->lan, "EN");
  // English is stored as 1 and Korean as 2; the fallback 0 is neither, so a missing entry fails
  // here and after the restart.
  EXPECT_EQ(Preference::LoadPreference(Pref::LANGUAGE, 0), 1);
  EXPECT_EQ(DataManager::Jewel(), jewels);
  EXPECT_NE(game.Toast(), "");
  // The battle still exists, so the failed save did not tear down the running game.
  EXPECT_NE(InGameManager::Battle(), nullptr);
  // Cleared before the second attempt, so that its save can't meet a leftover 500.
  game.Server().ClearFaults();
  ASSERT_TRUE(game.WaitForClearScreen());

  // With the server answering: saved with "lan" "KR", then the title in Korean.
  ASSERT_TRUE(game.Open("Lobby/Top/Setting", ePopupType::Setting));
  ASSERT_TRUE(game.Click("Popup/Setting/Language"));
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Click("Popup/LanguageSelect/Korean"));
  ASSERT_TRUE(game.Click("Popup/LanguageSelect/Confirm"));
  // Either button shows that the title is up, whether it offers a start or a guest login.
  ASSERT_TRUE(game.StepUntil([&] { return game.IsActive("Title/Start") || game.IsActive("Title/GuestLogin"); }, 20));
  EXPECT_EQ(Preference::LoadPreference(Pref::LANGUAGE, 0), 2);
  auto user = game.Server().StoredCategory(uid, "user");
  ASSERT_TRUE(user);
  auto stored = base::ParseJson(*user);
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)["lan"], "KR");
  EXPECT_EQ((*stored)["jewel"].get<int64_t>(), jewels);
  // The title can be up before the language manager exists again, and the next line dereferences
  // it.
  ASSERT_TRUE(game.StepUntil([] { return LanguageManager::Instance() != nullptr; }, 5));
  EXPECT_EQ(LanguageManager::Instance()->GetLanguage(), Language::KR);
  // Music is on at first start, so false here can only come from the click made before the
  // restart.
  EXPECT_FALSE(DataManager::IsSettingBGM());
  game.Screenshot("title_in_korean");
}

}  // namespace
