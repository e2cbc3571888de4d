/*
 * Checks which calls the sound manager makes on the audio toolkit. The fixture gives the toolkit a
 * backend that records each call as text, so a test plays sounds through the manager and compares
 * the recorded list. A separate test runs the manager with no toolkit present.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SoundManager.h"
#include "engine/AudioToolkit.h"
#include "engine/RecordingAudioBackend.h"

namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // Taken before the backend is moved into the toolkit, which then owns it; the pointer is valid
    // as long as the toolkit lives.
    recording = backend.get();
    toolkit = std::make_unique<engine::AudioToolkit>(std::move(backend));
  }
  std::vector<std::string>& Calls() { return recording->calls; }

  engine::RecordingAudioBackend* recording = nullptr;
  std::unique_ptr<engine::AudioToolkit> toolkit;
  // Built before the constructor body creates the toolkit, so the manager has to look the toolkit
  // up when it is called, not when it is constructed.
  SoundManager sound;
};

TEST_F(SoundManagerTest, EffectsByMemberNameAndTheClick) {
  // Pins the size of the enum, as the sound ids sent to the toolkit are its member names.
  ASSERT_EQ(std::size(base::JsonEnumNames<eSoundID>::names), 44u);
  Calls().clear();
  sound.PlaySFX(eSoundID::sfx_coin);
  sound.PlaySFX(eSoundID::sfx_hero_add_camp, true);
  sound.PlaySFX(eSoundID::sfx_sickle_hit_supercritical);
  sound.PlaySFX(eSoundID::None);  // asks for the id "None"
  sound.PlayClick();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"sfx:sfx_coin", "sfx:sfx_hero_add_camp",
                                               "sfx:sfx_sickle_hit_supercritical", "sfx:None",
                                               "sfx:sfx_click"}));
  EXPECT_EQ(static_cast<int>(eSoundID::sfx_scene_change), 36);
}

TEST_F(SoundManagerTest, MusicKeepsTheCurrentTrackButTheTitleAlwaysRestarts) {
  Calls().clear();
  sound.PlayStageBgm();
  sound.PlayStageBgm();  // already current: not restarted
  sound.PlayBossBgm();
  sound.PlayStageBgm();  // back from the boss track
  sound.PlayDungeon();
  sound.PlayIntroMovie();
  sound.PlayIntroBgm();
  sound.PlayTitleBgm();
  sound.PlayTitleBgm();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"music:bgm_stage", "music:bgm_boss",
                                               "music:bgm_stage", "music:bgm_stage_2",
                                               "music:intro", "music:bgm_intro", "music:bgm_title",
                                               "music:bgm_title"}));
}

TEST_F(SoundManagerTest, VolumesAndStop) {
  sound.SetBGMVolume(0.0f);
  sound.PlayStageBgm();  // with music off the track still becomes current
  EXPECT_EQ(toolkit->CurrentMusicId(), "bgm_stage");
  EXPECT_FLOAT_EQ(toolkit->GetCategoryVolume(engine::AudioToolkit::kMusic), 0.0f);
  sound.SetBGMVolume(1.0f);
  sound.SetSFXVolume(0.0f);
  EXPECT_FLOAT_EQ(toolkit->GetCategoryVolume(engine::AudioToolkit::kSfx), 0.0f);
  // Drops the calls made so far, so that the stop is the only one left to compare.
  Calls().clear();
  sound.Stop();
  EXPECT_EQ(Calls(), std::vector<std::string>{"stop"});
  sound.PlayStageBgm();  // nothing is current after a stop: the track starts again
  EXPECT_EQ(Calls().back(), "music:bgm_stage");
}

TEST(SoundManagerWithoutToolkit, CallsDoNothing) {
  // Guards the premise: a toolkit left over from another test would make the calls below prove
  // nothing.
  ASSERT_EQ(engine::AudioToolkit::Current(), nullptr);
  SoundManager sound;
  sound.PlaySFX(eSoundID::sfx_coin);
  sound.PlayStageBgm();
  sound.SetBGMVolume(1.0f);
  sound.Stop();
}

}  // namespace
