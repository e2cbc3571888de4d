#pragma once
// On a scenery template: the repeating ground tiles, in order.
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class BackgroundConnector : public engine::Component {
  ENGINE_COMPONENT(BackgroundConnector)

 public:
  std::vector<engine::Ref<engine::Node>> listBG;
  const std::vector<engine::Ref<engine::Node>>& ListBG() const { return listBG; }

  // A copy's tiles are the copies of the template's tiles.
  void RemapRefs(const engine::CloneMap& map) override {
    for (auto& tile : listBG) map.Remap(tile);
  }
};
