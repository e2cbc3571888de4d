/*
 * Advances a clock by unscaled frame time and, from that time, switches each shot's node on or off
 * and sets its fade.
 */
#include "engine/CutScenePlayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

void CutScenePlayer::Stop() {
  // time is kept, so Play goes on from here.
  isPlaying = false;
  for (const Shot& shot : shots) {
    if (CanvasGroup* group = shot.group.Get()) group->GetNode()->SetActive(false);
  }
}

void CutScenePlayer::Update() {
  if (!isPlaying) return;
  time = std::min(duration, time + static_cast<double>(GetEngine()->GetClock().UnscaledDeltaTime()));
  ShowShots();
  if (time >= duration) isPlaying = false;
}

void CutScenePlayer::ShowShots() {
  for (const Shot& shot : shots) {
    CanvasGroup* group = shot.group.Get();
    if (group == nullptr) continue;
    const bool on = time >= shot.start && time < shot.end;
    group->GetNode()->SetActive(on);
    if (!on) continue;
    // With kFade 0.5, a shot from 2 to 5 has alpha 0.2 at 2.1 and again at 4.9; one shorter than a
    // second never reaches 1.
    double in = (time - shot.start) / kFade;
    double out = (shot.end - time) / kFade;
    group->alpha = static_cast<float>(std::clamp(std::min(in, out), 0.0, 1.0));
  }
}

void CutScenePlayer::RemapRefs(const CloneMap& map) {
  for (Shot& shot : shots) map.Remap(shot.group);
}

}  // namespace engine
