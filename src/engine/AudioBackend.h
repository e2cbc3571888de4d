#pragma once
// Where the audio toolkit's sounds go: SDL_mixer (MixerAudioBackend) or a recording for tests.
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // True once the back end can take calls (a silent back end is ready too).
  virtual bool Ready() const = 0;
  virtual void PlaySfx(const std::string& id, float volume) = 0;
  // Replaces the current track (looping).
  virtual void PlayMusic(const std::string& id, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void SetSfxVolume(float volume) = 0;
  virtual void StopAll() = 0;
};

}  // namespace engine
