#pragma once
// LayoutElement: overrides what a node offers to its layout group (values below 0 are unset),
// or takes it out of the group's layout.
#include "engine/Component.h"

namespace engine {

class LayoutElement : public Component {
  ENGINE_COMPONENT(LayoutElement)
  ENGINE_KIND(LayoutElement, LayoutElement, None)
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
