/*
 * Moves the content by changing its anchoredPosition, with all measuring done in the view's local
 * space. GetBounds supplies both rects there, and ClampOffset turns them and an intended move into
 * the correction that keeps the content over the view. Drag handlers place the content directly,
 * while LateUpdate coasts, pulls stray content back, samples the drag speed and raises the change
 * event. The previous position and size are recorded at the end of LateUpdate, after the speed and
 * change checks that compare against them.
 */
#include "engine/ScrollRect.h"
#include "engine/Node.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::GetBounds() const {
  Bounds b;
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return b;
  UiFrame vf = view->Frame(), cf = c->Frame();
  if (!vf.valid || !cf.valid) return b;
  b.view = vf.rect;
  // Content goes to screen space and back through the view's inverse, so differing scales or
  // parents still give comparable rects.
  b.content = (vf.toScreen.Inverse() * cf.toScreen).Bounds(cf.rect);
  // Content smaller than the view counts as the view's size, placed by the content's pivot.
  for (int axis = 0; axis < 2; ++axis) {
    float vs = axis == 0 ? b.view.width : b.view.height;
    float cs = axis == 0 ? b.content.width : b.content.height;
    float excess = vs - cs;
    if (excess <= 0.0f) continue;
    float pivot = axis == 0 ? c->pivot.x : c->pivot.y;
    if (axis == 0) {
      // A view of 0..100 and content of 20..80 with pivot 0.5 leave an excess of 40: x becomes 0
      // and the width 100, so the content counts as resting in place and gets no correction.
      b.content.x -= excess * pivot;
      b.content.width = vs;
    } else {
      b.content.y -= excess * pivot;
      b.content.height = vs;
    }
  }
  b.valid = true;
  return b;
}

// A negative minOffset means a gap at the low edge, a positive maxOffset one at the high edge.
// With a view of 0..100, content of 0..300 and a delta of 20, minOffset is -20, which cancels the
// move. GetBounds makes the content at least as large as the view, so real gaps at both edges
// cannot occur together.
Vector2 ScrollRect::ClampOffset(const Bounds& b, Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    float minOffset = b.view.xMin() - (b.content.xMin() + delta.x);
    float maxOffset = b.view.xMax() - (b.content.xMax() + delta.x);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float minOffset = b.view.yMin() - (b.content.yMin() + delta.y);
    float maxOffset = b.view.yMax() - (b.content.yMax() + delta.y);
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds b = GetBounds();
  if (!b.valid) return {};
  auto axis = [&](float vMin, float cMin, float vSize, float cSize) {
    // Nothing is hidden here, so the division below would be by zero or nearly so; the answer
    // depends only on which side the content lies.
    if (cSize <= vSize + 0.0001f) return vMin > cMin + 0.001f ? 1.0f : 0.0f;
    return (vMin - cMin) / (cSize - vSize);
  };
  return {axis(b.view.xMin(), b.content.xMin(), b.view.width, b.content.width),
          axis(b.view.yMin(), b.content.yMin(), b.view.height, b.content.height)};
}

void ScrollRect::SetAxis(int axis, float value) {
  RectTransform* c = content.Get();
  Bounds b = GetBounds();
  if (!c || !b.valid || std::isnan(value)) return;
  float vSize = axis == 0 ? b.view.width : b.view.height;
  float cSize = axis == 0 ? b.content.width : b.content.height;
  float vMin = axis == 0 ? b.view.xMin() : b.view.yMin();
  float cMin = axis == 0 ? b.content.xMin() : b.content.yMin();
  float hidden = cSize - vSize;
  // Inverts normalizedPosition: with a view of 0..100 and content 300 wide, 0.25 puts the
  // content's low edge at -50. Values outside 0..1 are not clamped here, and the horizontal and
  // vertical switches are not consulted.
  float wantedMin = vMin - value * hidden;
  float move = wantedMin - cMin;
  if (std::fabs(move) < 0.0001f) return;
  Vector2 p = c->anchoredPosition;
  if (axis == 0) p.x += move;
  else p.y += move;
  c->anchoredPosition = p;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetAxis(0, value.x);
  SetAxis(1, value.y);
}

bool ScrollRect::LocalPoint(Vector2 screen, Vector2& local) const {
  RectTransform* view = View();
  if (!view) return false;
  UiFrame f = view->Frame();
  if (!f.valid) return false;
  local = f.toScreen.Inverse().Apply(screen);
  return true;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  c->anchoredPosition = position;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vector2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  // Starts from the press position, so the distance covered before the drag was recognised counts
  // too. If this fails, dragging_ stays false and OnDrag ignores the gesture.
  if (!content || !LocalPoint(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  Vector2 local;
  if (!dragging_ || !content || !LocalPoint(e.position, local)) return;
  // Worked out from the drag's start instead of adding up steps, so clamping on one event does not
  // shift later ones.
  Vector2 position = contentStart_ + (local - pointerStart_);
  // Clamp against where the content would be.
  Vector2 moveBy = position - content->anchoredPosition;
  if (!horizontal) moveBy.x = 0.0f;
  if (!vertical) moveBy.y = 0.0f;
  Bounds b = GetBounds();
  if (b.valid) position = content->anchoredPosition + moveBy + ClampOffset(b, moveBy);
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = Vector2::Zero();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  Engine* engine = GetEngine();
  float dt = engine ? engine->GetClock().UnscaledDeltaTime() : 0.0f;
  Bounds b = GetBounds();
  if (b.valid && dt > 0.0f) {
    if (!dragging_ && (velocity.x != 0.0f || velocity.y != 0.0f)) {
      // Raising to the power of dt makes the slowdown independent of the frame rate: at 0.135,
      // half a second leaves about 0.37 of the speed.
      float keep = std::pow(decelerationRate, dt);
      velocity = velocity * keep;
      if (std::fabs(velocity.x) < 1.0f) velocity.x = 0.0f;
      if (std::fabs(velocity.y) < 1.0f) velocity.y = 0.0f;
      Vector2 moveBy = velocity * dt;
      if (!horizontal) moveBy.x = 0.0f;
      if (!vertical) moveBy.y = 0.0f;
      Vector2 offset = ClampOffset(b, moveBy);
      // An axis that hit its edge loses its speed; the other goes on coasting.
      if (offset.x != 0.0f) velocity.x = 0.0f;
      if (offset.y != 0.0f) velocity.y = 0.0f;
      SetContentPosition(c->anchoredPosition + moveBy + offset);
    } else if (!dragging_) {
      // A content moved out of bounds by code or a resize is brought back.
      Vector2 offset = ClampOffset(b, {});
      if (offset.x != 0.0f || offset.y != 0.0f) SetContentPosition(c->anchoredPosition + offset);
    }
    if (dragging_ && inertia && hasPrev_) {
      Vector2 now = (c->anchoredPosition - prevPosition_) / dt;
      // Blends towards the latest speed, a fifth of the way at dt 0.02 and fully from 0.1 up.
      // Holding the pointer still fades the speed, so a release after a pause does not fling the
      // content.
      velocity = Vector2::LerpUnclamped(velocity, now, std::fmin(1.0f, dt * 10.0f));
    }
    if (!inertia) velocity = Vector2::Zero();
  }
  Bounds after = GetBounds();
  if (!hasPrev_ || !(c->anchoredPosition == prevPosition_) ||
      !(after.content.size() == prevContent_.size())) {
    // The first LateUpdate only records a baseline and raises nothing.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
  }
  prevPosition_ = c->anchoredPosition;
  prevContent_ = after.content;
  hasPrev_ = true;
}

}  // namespace engine
