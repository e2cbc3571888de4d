/*
 * Keeps a copy of the newest draw list, so a pointer from Find holds only until the next Render.
 */
#include "engine/RecordingBackend.h"

#include "engine/Node.h"

namespace engine {

void RecordingBackend::Render(const std::vector<DrawCommand>& commands, int, int, Color) {
  commands_ = commands;
  ++frames_;
}

const DrawCommand* RecordingBackend::Find(std::string_view name) const {
  for (const auto& c : commands_) {
    // Commands whose node is gone are skipped.
    if (Node* n = c.node.Get(); n && n->name == name) return &c;
  }
  return nullptr;
}

}  // namespace engine
