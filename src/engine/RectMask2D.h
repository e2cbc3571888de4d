#pragma once
// RectMask2D: clips what is drawn below the node to its rectangle, and pointers outside it do
// not reach what is below it.
#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {
  ENGINE_COMPONENT(RectMask2D)
  ENGINE_KIND(RectMask2D, RectMask2D, None)
};

}  // namespace engine
