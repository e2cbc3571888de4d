#pragma once
// What a frame's draw list is handed to: recording (tests), software surface (PNG screenshots,
// the window), ...
#include <vector>

#include "engine/DrawCommand.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // `width` x `height` target pixels, `clear` the background.
  virtual void Render(const std::vector<DrawCommand>& commands, int width, int height,
                      Color clear) = 0;
};

}  // namespace engine
