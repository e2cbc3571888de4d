#pragma once
// The audio toolkit the sound manager calls: two volume categories ("Music", "SFX"), effects
// played by audio id, one current music track that a new one replaces, stop all, a ready flag.
// An id the back end has no sound for plays nothing and reports no error. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioBackend.h"
#include "engine/Vector3.h"

namespace engine {

class AudioToolkit {
 public:
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kSfx = "SFX";

  explicit AudioToolkit(std::unique_ptr<AudioBackend> backend);
  ~AudioToolkit();
  AudioToolkit(const AudioToolkit&) = delete;
  AudioToolkit& operator=(const AudioToolkit&) = delete;

  // The toolkit made last (and still alive).
  static AudioToolkit* Current();

  bool IsReady() const { return backend_ && backend_->Ready(); }
  // Unknown categories are ignored (logged once); volumes are clamped to 0..1.
  void SetCategoryVolume(std::string_view category, float volume);
  float GetCategoryVolume(std::string_view category) const;

  // `position` is where the sound sits in the world (the toolkit mixes in 2D; kept for callers).
  void PlaySfx(std::string_view id, Vector3 position = {});
  // Replaces the current track, from its start; the id becomes current even while the Music
  // volume is 0, so turning music on later makes it audible.
  void PlayMusic(std::string_view id, float volume = 1.0f);
  // Empty when no music was played (or after StopAll).
  const std::string& CurrentMusicId() const { return currentMusic_; }
  void StopAll();

  AudioBackend* Backend() const { return backend_.get(); }

 private:
  std::unique_ptr<AudioBackend> backend_;
  float musicVolume_ = 1.0f;
  float sfxVolume_ = 1.0f;
  std::string currentMusic_;
  AudioToolkit* previous_ = nullptr;
};

}  // namespace engine
