/*
 * Runs AudioToolkit over two backends: a recorder, whose log shows which requests get through and
 * in what form, and the real mixer on a dummy device. The toolkit keeps the current music id
 * itself, so both tests can read it back with nothing audible.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/AudioToolkit.h"
#include "engine/MixerAudioBackend.h"
#include "engine/RecordingAudioBackend.h"

namespace engine {
namespace {

TEST(AudioToolkitTest, MusicReplacesTheTrackAndVolumesAreCategories) {
  auto rec = std::make_unique<RecordingAudioBackend>();
  // Taken before the move empties rec; the toolkit then owns the recorder, so calls is good only
  // while audio lives.
  RecordingAudioBackend* calls = rec.get();
  AudioToolkit audio(std::move(rec));
  EXPECT_EQ(AudioToolkit::Current(), &audio);
  EXPECT_TRUE(audio.IsReady());
  EXPECT_EQ(audio.CurrentMusicId(), "");
  audio.SetCategoryVolume(AudioToolkit::kMusic, 0.0f);
  audio.PlayMusic("bgm_stage");
  audio.PlayMusic("bgm_boss");
  audio.SetCategoryVolume(AudioToolkit::kSfx, 2.0f);  // clamped
  audio.SetCategoryVolume("Voice", 1.0f);             // unknown: ignored
  audio.PlaySfx("sfx_click", {1, 2, 0});
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_boss");  // current even while music is muted
  EXPECT_EQ(audio.GetCategoryVolume(AudioToolkit::kSfx), 1.0f);
  audio.StopAll();
  EXPECT_EQ(audio.CurrentMusicId(), "");
  // Exact list, in order: 2.0 arrives as SFX=1, "Voice" leaves no entry.
  EXPECT_EQ(calls->calls, (std::vector<std::string>{"volume:Music=0", "music:bgm_stage",
                                                    "music:bgm_boss", "volume:SFX=1",
                                                    "sfx:sfx_click", "stop"}));
}

TEST(AudioToolkitTest, MixerWithoutSoundsOrDeviceStaysSilentAndReady) {
  // Set before the backend is built, as SDL reads it when audio opens; the 0 keeps a driver
  // already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AudioToolkit audio(std::make_unique<MixerAudioBackend>(std::string(TAVRIN_BUILD_DIR) + "/no-sounds"));
  EXPECT_TRUE(audio.IsReady());
  audio.PlayMusic("bgm_title");
  audio.PlaySfx("sfx_click");
  audio.PlaySfx("../../etc/passwd");
  EXPECT_EQ(audio.CurrentMusicId(), "bgm_title");
  audio.StopAll();
}

}  // namespace
}  // namespace engine
