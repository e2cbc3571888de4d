#pragma once
// One background as the scene sets it up: the spec's background id, its scenery template (with a
// BackgroundConnector) and its sky template.
#include <cstdint>

#include "engine/Node.h"
#include "engine/Ref.h"

struct BackgroundData {
  int32_t id = 0;
  engine::Ref<engine::Node> connector;
  engine::Ref<engine::Node> goSky;
};
