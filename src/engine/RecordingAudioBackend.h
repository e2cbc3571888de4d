#pragma once
// Records the audio toolkit's calls for tests ("sfx:sfx_click", "music:bgm_stage",
// "volume:Music=0", "stop").
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
 public:
  bool Ready() const override { return true; }
  void PlaySfx(const std::string& id, float volume) override;
  void PlayMusic(const std::string& id, float volume) override;
  void SetMusicVolume(float volume) override;
  void SetSfxVolume(float volume) override;
  void StopAll() override { calls.push_back("stop"); }

  std::vector<std::string> calls;
};

}  // namespace engine
