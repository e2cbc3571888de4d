/*
 * Works out anchored layout one axis at a time, with no stored state. Size and LocalRect give a
 * child's rectangle around its pivot, and PivotInParent says where that pivot lands in the parent.
 * Offsets and FromOffsets convert between position plus size and the two corner offsets, and undo
 * each other for the same pivot.
 */
#include "engine/RectMath.h"

namespace engine {

// With a parent 800 wide, anchors 0 to 1 and a delta of -40 give 760; equal anchors give the delta
// itself.
Vector2 RectMath::Size(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax,
                       Vector2 sizeDelta) {
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectMath::LocalRect(Vector2 size, Vector2 pivot) {
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectMath::PivotInParent(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 pivot, Vector2 anchoredPosition) {
  float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {parentRect.x + parentRect.width * ax + anchoredPosition.x,
          parentRect.y + parentRect.height * ay + anchoredPosition.y};
}

// On x, position 20, delta 200 and pivot 0.25 give offsets -30 and 170.
RectEdges RectMath::Offsets(Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot) {
  return {{anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y},
          {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x),
           anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)}};
}

void RectMath::FromOffsets(const RectEdges& e, Vector2 pivot, Vector2& anchoredPosition,
                           Vector2& sizeDelta) {
  // The size comes first because the position below is computed from it.
  sizeDelta = e.offsetMax - e.offsetMin;
  anchoredPosition = {e.offsetMin.x + sizeDelta.x * pivot.x, e.offsetMin.y + sizeDelta.y * pivot.y};
}

void RectMath::AnchorsForArea(const Rect& area, Vector2 screen, Vector2& anchorMin,
                              Vector2& anchorMax) {
  // An empty screen would mean dividing by zero, so the anchors fall back to the full parent.
  if (screen.x <= 0.0f || screen.y <= 0.0f) {
    anchorMin = Vector2::Zero();
    anchorMax = Vector2::One();
    return;
  }
  anchorMin = {area.x / screen.x, area.y / screen.y};
  anchorMax = {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y};
}

}  // namespace engine
