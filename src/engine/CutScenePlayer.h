#pragma once
// A cut-scene player: plays a timed sequence of shots on real (unscaled) time. Each shot is a node
// with a canvas group that fades in at its start and out at its end; the player reports its time
// and duration as a video player would. Playing from time 0 shows the first shot; Stop halts the
// clock and hides every shot.
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class CutScenePlayer : public Component {
  ENGINE_COMPONENT(CutScenePlayer)

 public:
  struct Shot {
    Ref<CanvasGroup> group;
    double start = 0.0;
    double end = 0.0;
  };
  static constexpr double kFade = 0.5;

  std::vector<Shot> shots;
  double duration = 0.0;
  double time = 0.0;

  void Play() { isPlaying = true; }
  void Stop();
  bool IsPlaying() const { return isPlaying; }

  void Update() override;
  void RemapRefs(const CloneMap& map) override;

 private:
  void ShowShots();
  bool isPlaying = false;
};

}  // namespace engine
