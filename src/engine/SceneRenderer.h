#pragma once
// Builds a frame's draw list: each camera's world (sprites and particles sorted by layer, order
// and depth), then the root canvases over it.
#include <vector>

#include "engine/DrawCommand.h"

namespace engine {

class Engine;

class SceneRenderer {
 public:
  static std::vector<DrawCommand> Build(const Engine& engine, int width, int height);
};

}  // namespace engine
