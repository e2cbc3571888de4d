/*
 * Computes UI rectangles on demand by recursing up the parents to the root canvas, which supplies
 * the starting size and frame. Nothing is cached, so a change to an anchor or a parent shows in
 * the next query. SizeOf carries sizes alone down that chain, while FrameOf also builds the map to
 * target pixels through ChildFrame. A chain that ends without a root canvas yields false or an
 * invalid frame.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/Node.h"

namespace engine {

RectTransform* RectTransform::Of(const Node* node) {
  return node ? node->GetComponent<RectTransform>() : nullptr;
}

// Moves one corner while the opposite one stays. With pivot 0.5, position 0 and delta 100, the x
// offsets are -50 and 50; setting the minimum to -70 gives delta 120 and position -10.
void RectTransform::SetOffsetMin(Vector2 v) {
  RectEdges e = RectMath::Offsets(anchoredPosition, sizeDelta, pivot);
  e.offsetMin = v;
  RectMath::FromOffsets(e, pivot, anchoredPosition, sizeDelta);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  RectEdges e = RectMath::Offsets(anchoredPosition, sizeDelta, pivot);
  e.offsetMax = v;
  RectMath::FromOffsets(e, pivot, anchoredPosition, sizeDelta);
}

void RectTransform::Stretch() {
  anchorMin = Vector2::Zero(), anchorMax = Vector2::One();
  anchoredPosition = Vector2::Zero(), sizeDelta = Vector2::Zero();
}

Vector2 RectTransform::ParentSize() const {
  const Node* parent = GetNode() ? GetNode()->GetParent() : nullptr;
  // A root canvas has no parent rectangle to measure, so its own size stands in.
  if (Canvas* c = GetNode() ? GetNode()->GetComponent<Canvas>() : nullptr; c && c->IsRootCanvas()) {
    return c->size();
  }
  Vector2 size;
  return parent && SizeOf(parent, size) ? size : Vector2::Zero();
}

// On false, size is left untouched. A node without a RectTransform below a canvas still succeeds
// with size zero, so its children get just their sizeDelta.
bool RectTransform::SizeOf(const Node* node, Vector2& size) {
  if (!node) return false;
  if (Canvas* c = node->GetComponent<Canvas>(); c && c->IsRootCanvas()) {
    size = c->size();
    return true;
  }
  const Node* parent = node->GetParent();
  Vector2 parentSize;
  if (!parent || !SizeOf(parent, parentSize)) return false;
  const RectTransform* rt = Of(node);
  size = rt ? RectMath::Size(parentSize, rt->anchorMin, rt->anchorMax, rt->sizeDelta) : Vector2::Zero();
  return true;
}

Rect RectTransform::rect() const {
  const Node* node = GetNode();
  if (Canvas* c = node ? node->GetComponent<Canvas>() : nullptr; c && c->IsRootCanvas()) return c->RootFrame().rect;
  Vector2 s;
  if (!SizeOf(node, s)) return Rect{};
  return RectMath::LocalRect(s, pivot);
}

// Solves RectMath::Size for sizeDelta: for size 300 in a parent 800 wide with anchors 0 to 0.5,
// sizeDelta.x becomes -100. Any axis other than 0 is taken as y.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Vector2 parent = ParentSize();
  if (axis == 0) {
    sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
  }
}

Rect RectTransform::ScreenRect() const {
  UiFrame f = Frame();
  return f.valid ? f.toScreen.Bounds(f.rect) : Rect{};
}

Vector2 RectTransform::ScreenCenter() const {
  UiFrame f = Frame();
  return f.valid ? f.toScreen.Apply(f.rect.center()) : Vector2{};
}

// Does one step of the walk; node must not be null. Validity is inherited from the parent, so an
// invalid start stays invalid all the way down.
UiFrame RectTransform::ChildFrame(const UiFrame& parent, const Node* node) {
  UiFrame f;
  f.valid = parent.valid;
  Vector2 pos;
  if (const RectTransform* rt = Of(node)) {
    Vector2 size = RectMath::Size(parent.rect.size(), rt->anchorMin, rt->anchorMax, rt->sizeDelta);
    f.rect = RectMath::LocalRect(size, rt->pivot);
    pos = RectMath::PivotInParent(parent.rect, rt->anchorMin, rt->anchorMax, rt->pivot,
                                  rt->anchoredPosition);
  } else {
    // Without a RectTransform the node is placed by its plain position and its rect stays empty.
    pos = node->localPosition.XY();
  }
  // The order matters: a point is scaled, then rotated about the pivot, then moved into the
  // parent. Rotation and scale are skipped when they would change nothing.
  Affine2 local = Affine2::Translation(pos);
  if (node->localEulerAngles.z != 0.0f) local = local * Affine2::Rotation(node->localEulerAngles.z);
  if (node->localScale.x != 1.0f || node->localScale.y != 1.0f) {
    local = local * Affine2::Scale(node->localScale.XY());
  }
  f.toScreen = parent.toScreen * local;
  return f;
}

UiFrame RectTransform::FrameOf(const Node* node) {
  if (!node) return {};
  if (Canvas* c = node->GetComponent<Canvas>(); c && c->IsRootCanvas()) return c->RootFrame();
  const Node* parent = node->GetParent();
  if (!parent) return {};
  return ChildFrame(FrameOf(parent), node);
}

}  // namespace engine
