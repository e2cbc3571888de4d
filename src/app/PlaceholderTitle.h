#pragma once
// Scene 0 until the title scene is built: prints the version and that the title is not there.
#include "engine/Component.h"

class PlaceholderTitle : public engine::Component {
  ENGINE_COMPONENT(PlaceholderTitle)

 protected:
  void Awake() override;
};
