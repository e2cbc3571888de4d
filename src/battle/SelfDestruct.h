#pragma once
// Removes its object a while after it starts (0: never).
#include "engine/Component.h"

class SelfDestruct : public engine::Component {
  ENGINE_COMPONENT(SelfDestruct)

 public:
  float selfdestruct_in = 4.0f;
  void Start() override;
};
