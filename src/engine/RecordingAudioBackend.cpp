/*
 * Turns every audio request into one text entry appended to calls in call order, so tests compare
 * plain strings; the volume given to a play call is dropped.
 */
#include "engine/RecordingAudioBackend.h"

#include <cmath>

namespace engine {
namespace {
// Rounds to two decimals, then trims zeros and a bare point: 0.5 gives "0.5", 1 gives "1".
std::string Num(float v) {
  float r = std::round(v * 100.0f) / 100.0f;
  std::string s = std::to_string(r);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

void RecordingAudioBackend::PlaySfx(const std::string& id, float) { calls.push_back("sfx:" + id); }
void RecordingAudioBackend::PlayMusic(const std::string& id, float) {
  calls.push_back("music:" + id);
}
void RecordingAudioBackend::SetMusicVolume(float v) { calls.push_back("volume:Music=" + Num(v)); }
void RecordingAudioBackend::SetSfxVolume(float v) { calls.push_back("volume:SFX=" + Num(v)); }

}  // namespace engine
