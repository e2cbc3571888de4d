#pragma once
// The pointer (one touch) as the event system hands it to handlers. Positions in target pixels.
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class Node;

struct PointerEventData {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;           // since the last move
  Ref<Node> pointerEnter;  // the node under the pointer (topmost hit)
  Ref<Node> pointerPress;  // the node whose handler took the down
  Ref<Node> pointerDrag;   // the node whose handler takes the drag
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

}  // namespace engine
