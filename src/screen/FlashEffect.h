#pragma once
// A one-shot effect on its own node: Play shows the node for a moment (real time) and hides it
// again; a new Play restarts the moment. The delayed hide belongs to the component and goes with it.
#include "engine/Component.h"

class FlashEffect : public engine::Component {
  ENGINE_COMPONENT(FlashEffect)

 public:
  static constexpr double SHOW_SECONDS = 0.5;

  // Plays the flash on `node`'s FlashEffect (nothing for a node without one).
  static void Play(engine::Node* node);
  void Play();
};
