#pragma once
// The rect transform's arithmetic as pure functions (UI coordinates: x right, y up).
//
// A child's size is the parent's size times (anchorMax - anchorMin) plus sizeDelta. Its pivot
// sits at the anchor reference point (the anchors' box at the child's pivot fraction) moved by
// anchoredPosition. The child's own rect is expressed relative to its pivot.
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

struct RectEdges {
  Vector2 offsetMin;  // lower-left corner relative to the lower-left anchor
  Vector2 offsetMax;  // upper-right corner relative to the upper-right anchor
};

class RectMath {
 public:
  static Vector2 Size(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta);
  // The rect relative to its own pivot: (-pivot * size, size).
  static Rect LocalRect(Vector2 size, Vector2 pivot);
  // Where the pivot sits in the parent's local space (the parent's rect is relative to its pivot).
  static Vector2 PivotInParent(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 anchoredPosition);
  static RectEdges Offsets(Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot);
  // The anchored position and size delta that give these offsets.
  static void FromOffsets(const RectEdges& edges, Vector2 pivot, Vector2& anchoredPosition,
                          Vector2& sizeDelta);
  // The anchors that make a rect of zero offsets cover `area` of a `screen` sized space.
  static void AnchorsForArea(const Rect& area, Vector2 screen, Vector2& anchorMin,
                             Vector2& anchorMax);
};

}  // namespace engine
