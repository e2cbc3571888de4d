#pragma once
// Keeps the last frame's draw list for tests to read.
#include <string_view>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

class RecordingBackend : public RenderBackend {
 public:
  void Render(const std::vector<DrawCommand>& commands, int width, int height,
              Color clear) override;
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  int FrameCount() const { return frames_; }
  // The first command drawn for the node named `name`, or nullptr.
  const DrawCommand* Find(std::string_view name) const;

 private:
  std::vector<DrawCommand> commands_;
  int frames_ = 0;
};

}  // namespace engine
