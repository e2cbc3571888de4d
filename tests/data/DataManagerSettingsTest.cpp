// Device settings, the frame rate they choose, the start-up wait for the spec, and the server
// configuration values.
#include "base/Log.h"
#include "data/Preference.h"
#include "data/SoundManager.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Checks the manager's settings by changing fields or stored preferences, then reading them back
// through its getters, the engine's target frame rate and the preference store. The recording
// sound manager keeps the volumes it is handed, so a test sees both their values and how often
// they were set. The shared base creates the manager without stepping the host, so each test
// decides when start-up runs.
class RecordingSoundManager : public SoundManager {
  ENGINE_COMPONENT(RecordingSoundManager)

 public:
  std::vector<float> music, sfx;
  void SetBGMVolume(float v) override { music.push_back(v); }
  void SetSFXVolume(float v) override { sfx.push_back(v); }
};

class DataManagerSettingsTest : public DataManagerTestBase {};

// No host step happens here, so start-up has not run. Index -1 matches none of the frame choices,
// and GetFrame falls back to 45.
TEST_F(DataManagerSettingsTest, BeforeStartUpTheConstructorValuesHold) {
  EXPECT_TRUE(DataManager::IsSettingVibration());
  EXPECT_TRUE(DataManager::IsSettingSkillReady());
  EXPECT_EQ(DataManager::SettingFrameIdx(), -1);
  EXPECT_EQ(manager->GetFrame(), 45);
  EXPECT_EQ(DataManager::Coin(), 1000);
}

TEST_F(DataManagerSettingsTest, StartUpWaitsForTheSpecThenReadsTheDefaults) {
  auto* sound = services->AddComponent<RecordingSoundManager>();
  const std::vector<float>& music = sound->music;
  const std::vector<float>& sfx = sound->sfx;
  // Only this preference is stored beforehand. Its false must come from the store, while the other
  // settings show the start-up defaults.
  Preference::SavePreference(Pref::SETTING_SFX, false);

  // The base SetUp has already installed the spec. It has to go before the first step, or the
  // manager would finish its start-up at once.
  SpecDataManager::SetInstance(nullptr);
  host.Step(0.016);  // the manager starts and waits
  EXPECT_EQ(DataManager::SettingFrameIdx(), -1) << "read before the spec was there";
  SpecDataManager::SetInstance(&spec);
  host.Step(0.016);

  EXPECT_TRUE(DataManager::IsSettingBGM());
  EXPECT_FALSE(DataManager::IsSettingSFX());
  EXPECT_TRUE(DataManager::IsSettingCameraShake());
  EXPECT_TRUE(DataManager::IsSettingDamageText());
  // Vibration and skill-ready are true from the constructor, so false here shows that start-up
  // replaced them.
  EXPECT_FALSE(DataManager::IsSettingVibration());
  EXPECT_FALSE(DataManager::IsSettingSkillReady());
  EXPECT_FALSE(manager->isAutoPlay);
  EXPECT_EQ(DataManager::SettingFrameIdx(), 1);
  EXPECT_EQ(host.GetEngine().TargetFrameRate(), 45);
  // One entry per list: the waiting step set no volume, and start-up set each once, 1 for on and 0
  // for off.
  EXPECT_EQ(music, std::vector<float>{1.0f});
  EXPECT_EQ(sfx, std::vector<float>{0.0f});
}

TEST_F(DataManagerSettingsTest, FrameChoiceAndToggles) {
  struct Frame {
    int32_t index;
    int32_t fps;
  };
  // Indices outside 0 to 2, such as 7 and -1, give the same 45 as index 1.
  for (const Frame& f : {Frame{0, 30}, {1, 45}, {2, 60}, {7, 45}, {-1, 45}}) {
    manager->settingFrameIdx = f.index;
    EXPECT_EQ(manager->GetFrame(), f.fps) << f.index;
  }

  manager->settingFrameIdx = 1;
  manager->SetSettingFrame(2);
  EXPECT_EQ(host.GetEngine().TargetFrameRate(), 60);
  EXPECT_EQ(Preference::LoadPreference(Pref::SETTING_FRAME, int32_t{-5}), 2);
  // With the key deleted, a second write would show up as 2 instead of the fallback -5.
  platform::PreferenceStore::Current().DeleteKey("SETTING_FRAME");
  manager->SetSettingFrame(2);  // same index: nothing stored
  EXPECT_EQ(Preference::LoadPreference(Pref::SETTING_FRAME, int32_t{-5}), -5);

  manager->SetSetting(Pref::SETTING_VIBRATION, false);
  EXPECT_FALSE(DataManager::IsSettingVibration());
  // The toggle is stored as an integer. The fallback 9 tells a stored 0 from a missing key.
  EXPECT_EQ(platform::PreferenceStore::Current().GetInt("SETTING_VIBRATION", 9), 0);
  manager->SetSetting(Pref::AUTO_PLAY, true);  // stored, but not one of the six fields
  EXPECT_TRUE(Preference::LoadPreference(Pref::AUTO_PLAY, false));
  EXPECT_FALSE(manager->isAutoPlay);
  platform::PreferenceStore::Current().SetInt("SETTING_BGM", 2);
  EXPECT_TRUE(Preference::LoadPreference(Pref::SETTING_BGM, false));
}

TEST_F(DataManagerSettingsTest, ConfigurationValues) {
  EXPECT_EQ(manager->GetConfig(ConfigType::book_open_stage), std::nullopt);  // no rows yet
  EXPECT_EQ(manager->GetIntConfig(ConfigType::book_open_stage), 0);

  std::vector<ConfigData> rows;
  std::string error;
  ASSERT_TRUE(base::FromJsonText(R"([
    {"id":1,"key":"book_open_stage","value":"120","filter":"","type":"int"},
    {"id":2,"key":"book_open_stage","value":"999"},
    {"id":3,"key":"Rune_open_stage","value":"5"},
    {"id":4,"key":"offlineReward_multiple","value":"1.5"},
    {"id":5,"key":"stage_box_reward_value","value":"12345678901234567890.000000001"},
    {"id":6,"key":"bandit_enter_scroll","value":"3,5"},
    {"id":7,"key":"popcoin_term","value":"2147483648"},
    {"id":8,"key":"awaken_cooltime_value","value":"-60"}
  ])", rows, &error)) << error;
  manager->SetConfig(rows);

  // Two rows share this key and the first wins: 120, not 999.
  EXPECT_EQ(manager->GetConfig(ConfigType::book_open_stage), "120");
  EXPECT_EQ(manager->GetIntConfig(ConfigType::book_open_stage), 120);
  EXPECT_EQ(manager->GetIntConfig(ConfigType::rune_open_stage), 0);  // case differs: no match
  EXPECT_FLOAT_EQ(manager->GetFloatConfig(ConfigType::offlineReward_multiple), 1.5f);
  EXPECT_FLOAT_EQ(manager->GetFloatConfig(ConfigType::stageReward_multiple), 0.0f);
  EXPECT_EQ(manager->GetDecimalConfig(ConfigType::stage_box_reward_value).ToString(),
            "12345678901234567890.000000001");
  EXPECT_EQ(manager->GetIntConfig(ConfigType::awaken_cooltime_value), -60);
  // 2147483648 is one more than a 32-bit integer holds, so the long getter returns it while the
  // int getter below gives 0.
  EXPECT_EQ(manager->GetLongConfig(ConfigType::popcoin_term), 2147483648);

  // Capture starts only now, so the two warnings counted belong to the two unreadable values:
  // "3,5" and the number that is too large.
  base::LogCapture log;
  EXPECT_EQ(manager->GetIntConfig(ConfigType::bandit_enter_scroll), 0);
  EXPECT_EQ(manager->GetIntConfig(ConfigType::popcoin_term), 0);  // beyond 32 bits
  EXPECT_EQ(log.Count(base::LogLevel::Warning), 2u);
}

}  // namespace
