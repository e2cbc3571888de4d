#pragma once
// RectTransform: the rectangle of a UI node inside its parent's rectangle (see RectMath for the
// arithmetic). Local rotation and scale are the node's own (localEulerAngles.z, localScale).
//
//   auto* rt = node->AddComponent<RectTransform>();
//   rt->anchorMin = {0, 1}; rt->anchorMax = {0, 1}; rt->pivot = {0, 1};
//   rt->anchoredPosition = {20, -20}; rt->sizeDelta = {200, 80};
#include "engine/Affine2.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/RectMath.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Canvas;

// Where a UI node is on the target: its rect (relative to its pivot) and the map from its local
// space to target pixels (x right, y down).
struct UiFrame {
  Rect rect;
  Affine2 toScreen;
  bool valid = false;
};

class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
  ENGINE_KIND(RectTransform, RectTransform, None)
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  float anchoredZ = 0.0f;
  Vector2 sizeDelta{100.0f, 100.0f};

  static RectTransform* Of(const Node* node);

  Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, anchoredZ}; }
  void SetAnchoredPosition3D(Vector3 p) { anchoredPosition = p.XY(), anchoredZ = p.z; }
  Vector2 offsetMin() const { return RectMath::Offsets(anchoredPosition, sizeDelta, pivot).offsetMin; }
  Vector2 offsetMax() const { return RectMath::Offsets(anchoredPosition, sizeDelta, pivot).offsetMax; }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Fills the parent exactly (anchors 0..1, zero offsets).
  void Stretch();
  // The laid-out rect, relative to the pivot (found from the sizes up the tree alone; an empty
  // rect when not under a canvas).
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // Makes the laid-out size along `axis` (0 x, 1 y) `size` whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  Vector2 ParentSize() const;

  // Position on the target (computed up the tree; an invalid frame when not under a canvas).
  UiFrame Frame() const { return FrameOf(GetNode()); }
  Rect ScreenRect() const;
  Vector2 ScreenCenter() const;

  static UiFrame FrameOf(const Node* node);
  // The size of `node`'s rect, as FrameOf would give it but without placing it; false when the
  // node is not under a canvas.
  static bool SizeOf(const Node* node, Vector2& size);
  // The frame of `node` given its parent's (what tree walks use).
  static UiFrame ChildFrame(const UiFrame& parent, const Node* node);

  // Layout scratch (written by the layout pass).
  float layoutMin[2] = {0, 0};
  float layoutPreferred[2] = {0, 0};
  float layoutFlexible[2] = {0, 0};
};

}  // namespace engine
