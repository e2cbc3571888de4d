#pragma once
// Scene 1 until the battle, the HUD and the lobby are built: an empty stage. Entering it closes
// the start-loading popup and opens the end-of-service notice.
#include "engine/Component.h"

class GameStage : public engine::Component {
  ENGINE_COMPONENT(GameStage)

 protected:
  void Start() override;
};
