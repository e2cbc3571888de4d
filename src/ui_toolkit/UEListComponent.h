#pragma once
// The base of every cell of a recycling list: the data entry it shows (-1 for none yet) and, in a
// grouped list, the group of that entry.
#include <cstdint>

#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class UEListComponent : public engine::Component {
  ENGINE_COMPONENT(UEListComponent)
 public:
  UEListComponent() = default;
  UEListComponent(const UEListComponent& other) : Component(other) {}

  int32_t Index() const { return index; }
  void SetIndex(int32_t value) { index = value; }
  int32_t Group() const { return group; }
  void SetGroup(int32_t value) { group = value; }
  // Looked up on first use.
  engine::RectTransform* CachedRectTransform();

 private:
  engine::RectTransform* rectTransform = nullptr;
  int32_t group = -1;
  int32_t index = -1;
};
