#pragma once
// Turns a scroll view whose content holds equal pages (the children of one container) into a
// pager: after a drag it glides to the next page, the previous one or the nearest, and reports
// every change of page. Call Init before the first drag.
//
// It takes the drags itself and passes each on to the scroll view, so it must be the first drag
// handler the pointer meets: on the scroll view's node before its ScrollRect, or on a node between
// the pages and the scroll view.
#include <cstdint>
#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/EventHandlers.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "ui_toolkit/SnapDirection.h"

class UEIndicator;

class UECenterOnChild : public engine::Component,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
  ENGINE_COMPONENT(UECenterOnChild)
 public:
  using OnChange = std::function<void(int32_t current, int32_t last)>;

  UECenterOnChild() = default;
  UECenterOnChild(const UECenterOnChild& other);

  void Init();
  int32_t GetItemCount() const;
  void MoveNext();
  void MovePrevious();
  int32_t CurrentTarget() const { return currentTarget; }
  int32_t LastTarget() const { return lastTarget; }
  float MinDragDistance() const { return minDragDistance; }
  int32_t ItemCount() const { return itemCount; }

  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- settings ----
  engine::Ref<engine::ScrollRect> scrollRect;
  SnapDirection direction = SnapDirection::Horizontal;
  engine::Ref<engine::Node> itemContainer;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float speed = 1.0f;  // normalised scroll positions per second
  OnChange onChange;
  engine::Ref<UEIndicator> indicator;

 private:
  void StartSnap(int32_t target);
  // target -1: the nearest page.
  engine::Task SnapRect(int32_t target);
  float AxisOf(const engine::PointerEventData& e) const;

  int32_t currentTarget = 0;
  int32_t lastTarget = 0;
  float dragStartPoint = 0.0f;
  float minDragDistance = 100.0f;
  int32_t itemCount = 0;
};
