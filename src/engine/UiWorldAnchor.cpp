/*
 * Converts a world point to screen pixels, then to the parent's local space, and finally to an
 * anchored position.
 */
#include "engine/UiWorldAnchor.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

namespace engine {

void UiWorldAnchor::RemapRefs(const CloneMap& map) { map.Remap(camera); }

void UiWorldAnchor::Place() {
  RectTransform* rt = GetComponent<RectTransform>();
  Node* parent = GetNode() ? GetNode()->GetParent() : nullptr;
  Camera* cam = camera ? camera.Get() : (GetEngine() ? Camera::Main(*GetEngine()) : nullptr);
  if (!rt || !parent || !cam) return;
  UiFrame frame = RectTransform::FrameOf(parent);
  if (!frame.valid) return;
  Vector2 screen = cam->WorldToScreenPoint(worldPosition);
  Vector2 local = frame.toScreen.Inverse().Apply(screen);
  // With a zero offset this is the pivot's place at anchoredPosition zero. Local (50, 20), anchor
  // (10, 0) and offset (0, 5) give (40, 25).
  Vector2 anchor = RectMath::PivotInParent(frame.rect, rt->anchorMin, rt->anchorMax, rt->pivot, {});
  rt->anchoredPosition = local - anchor + offset;
}

}  // namespace engine
