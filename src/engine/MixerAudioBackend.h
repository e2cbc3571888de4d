#pragma once
// SDL_mixer back end: plays content/sound/<id>.ogg (or .wav) when the file exists, else the art
// set's sound for that id (ArtLibrary), and stays silent otherwise. Without an audio device (or
// with SDL_AUDIODRIVER=dummy) it opens silently or not at all, and is ready either way: no sound,
// no error for the callers.
#include <map>
#include <string>

#include "engine/AudioBackend.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  explicit MixerAudioBackend(std::string soundDir = {});
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  bool Ready() const override { return true; }
  bool HasDevice() const { return open_; }
  void PlaySfx(const std::string& id, float volume) override;
  void PlayMusic(const std::string& id, float volume) override;
  void SetMusicVolume(float volume) override;
  void SetSfxVolume(float volume) override;
  void StopAll() override;

 private:
  std::string FileFor(const std::string& id) const;
  std::string dir_;
  bool open_ = false;
  bool initedAudio_ = false;
  Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;
  float musicVolume_ = 1.0f;
};

}  // namespace engine
