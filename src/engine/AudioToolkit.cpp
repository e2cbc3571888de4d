/*
 * Keeps the Music and SFX volumes and the current track id, and passes playback on to the back end
 * it owns. Instances form a chain: constructing one makes it current and remembers the one before,
 * which its destructor restores. Without a back end, volumes and the track id are still recorded
 * but nothing plays.
 */
#include "engine/AudioToolkit.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {
namespace {
AudioToolkit*& CurrentSlot() {
  static AudioToolkit* current = nullptr;
  return current;
}
// NaN is tested first because std::clamp would return it unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

AudioToolkit::AudioToolkit(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  previous_ = CurrentSlot();
  CurrentSlot() = this;
}

AudioToolkit::~AudioToolkit() {
  if (CurrentSlot() == this) CurrentSlot() = previous_;
}

AudioToolkit* AudioToolkit::Current() { return CurrentSlot(); }

void AudioToolkit::SetCategoryVolume(std::string_view category, float volume) {
  volume = Clamp01(volume);
  if (category == kMusic) {
    musicVolume_ = volume;
    if (backend_) backend_->SetMusicVolume(volume);
  } else if (category == kSfx) {
    sfxVolume_ = volume;
    if (backend_) backend_->SetSfxVolume(volume);
  } else {
    base::Log::Warning("AudioToolkit: unknown category '" + std::string(category) + "'");
  }
}

float AudioToolkit::GetCategoryVolume(std::string_view category) const {
  if (category == kMusic) return musicVolume_;
  if (category == kSfx) return sfxVolume_;
  return 0.0f;
}

void AudioToolkit::PlaySfx(std::string_view id, Vector3) {
  // The category volume is read at the moment of the call.
  if (backend_) backend_->PlaySfx(std::string(id), sfxVolume_);
}

void AudioToolkit::PlayMusic(std::string_view id, float volume) {
  // Set before the back end check, so CurrentMusicId answers even when nothing can play.
  currentMusic_ = std::string(id);
  if (backend_) backend_->PlayMusic(currentMusic_, Clamp01(volume) * musicVolume_);
}

void AudioToolkit::StopAll() {
  currentMusic_.clear();
  if (backend_) backend_->StopAll();
}

}  // namespace engine
