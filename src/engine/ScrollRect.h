#pragma once
// ScrollRect: a viewport over a larger content rect moved by dragging, with inertia and clamped
// movement (the content never leaves the viewport's edges).
//
// * normalizedPosition per axis: 0 bottom (vertical) or left (horizontal) to 1 top or right.
//   With content no larger than the viewport the position reads 0 or 1 and cannot move.
// * onValueChanged fires in LateUpdate whenever the content moved or was resized since the last
//   frame, whatever moved it (a drag, inertia or a programmatic move).
// * The component's enabled flag is the switch: a disabled scroll view takes no drags (they
//   fall through to the nearest enabled drag handler above it, or nowhere).
#include "base/Event.h"
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // the own rect when not set
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the velocity left after one second
  Vector2 velocity;                 // viewport units per second
  base::Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetAxis(1, v); }
  void StopMovement() { velocity = Vector2::Zero(); }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;
  void RemapRefs(const CloneMap& map) override {
    map.Remap(content);
    map.Remap(viewport);
  }

 private:
  struct Bounds {
    Rect view;
    Rect content;
    bool valid = false;
  };
  RectTransform* View() const;
  Bounds GetBounds() const;
  // How far the content must move (viewport units) to sit inside the clamp after moving `delta`.
  Vector2 ClampOffset(const Bounds& b, Vector2 delta) const;
  bool LocalPoint(Vector2 screen, Vector2& local) const;
  void SetContentPosition(Vector2 position);
  void SetAxis(int axis, float value);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 prevPosition_;
  Rect prevContent_;
  bool hasPrev_ = false;
};

}  // namespace engine
