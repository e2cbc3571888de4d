/*
 * Follows a drag and then glides the scroll view to a page. OnEndDrag chooses the page from the
 * length and sign of the drag, StartSnap launches the coroutine, and SnapRect records the new
 * page, reports it and writes one position per frame. Pages are spread evenly over the normalised
 * range 0 to 1, so a page's position follows from its index and itemCount. That count is taken in
 * Init, which must run again after pages are added or removed.
 */
#include "ui_toolkit/UECenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/UiSystem.h"
#include "ui_toolkit/UEIndicator.h"

// Takes the settings only: the copy starts at page 0, has no onChange and needs its own Init.
UECenterOnChild::UECenterOnChild(const UECenterOnChild& other)
    : Component(other),
      scrollRect(other.scrollRect),
      direction(other.direction),
      itemContainer(other.itemContainer),
      curve(other.curve),
      speed(other.speed),
      indicator(other.indicator),
      minDragDistance(other.minDragDistance) {}

void UECenterOnChild::RemapRefs(const engine::CloneMap& map) {
  map.Remap(scrollRect);
  map.Remap(itemContainer);
  map.Remap(indicator);
}

void UECenterOnChild::Init() {
  if (engine::UiSystem* ui = engine::UiSystem::Of(GetEngine())) {
    // A quarter of the screen's width: 1080 gives 270. Without a UI system the present value
    // stays.
    minDragDistance = static_cast<float>(ui->GetScreen().width()) * 0.25f;
  }
  if (!scrollRect) scrollRect = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
  if (itemContainer) itemCount = GetItemCount();
  // Comes last, so that ItemCount is already up to date during this call.
  if (UEIndicator* dots = indicator.Get()) dots->Init(this);
}

int32_t UECenterOnChild::GetItemCount() const {
  engine::Node* container = itemContainer.Get();
  return container ? static_cast<int32_t>(container->ChildCount()) : 0;
}

void UECenterOnChild::MoveNext() {
  if (currentTarget < itemCount - 1) StartSnap(currentTarget + 1);
}

void UECenterOnChild::MovePrevious() {
  if (currentTarget != 0) StartSnap(currentTarget - 1);
}

float UECenterOnChild::AxisOf(const engine::PointerEventData& e) const {
  return direction == SnapDirection::Horizontal ? e.position.x : e.position.y;
}

void UECenterOnChild::OnInitializePotentialDrag(engine::PointerEventData& e) {
  if (engine::ScrollRect* sr = scrollRect.Get()) sr->OnInitializePotentialDrag(e);
}

void UECenterOnChild::OnBeginDrag(engine::PointerEventData& e) {
  StopAllCoroutines();  // every glide in progress
  dragStartPoint = AxisOf(e);
  if (engine::ScrollRect* sr = scrollRect.Get()) sr->OnBeginDrag(e);
}

void UECenterOnChild::OnDrag(engine::PointerEventData& e) {
  if (engine::ScrollRect* sr = scrollRect.Get()) sr->OnDrag(e);
}

void UECenterOnChild::OnEndDrag(engine::PointerEventData& e) {
  if (engine::ScrollRect* sr = scrollRect.Get()) {
    sr->OnEndDrag(e);
    sr->StopMovement();  // the glide takes over from the fling
  }
  const float diff = dragStartPoint - AxisOf(e);
  // A positive diff means the coordinate fell: a drag from 600 to 250 gives 350 and, with a limit
  // of 270, moves on to the next page. A shorter drag settles on the nearest one.
  if (std::fabs(diff) >= minDragDistance) {
    if (diff > 0) {
      MoveNext();
    } else {
      MovePrevious();
    }
  } else {
    StartSnap(-1);
  }
}

void UECenterOnChild::StartSnap(int32_t target) {
  if (isActiveAndEnabled()) StartCoroutine(SnapRect(target));
}

engine::Task UECenterOnChild::SnapRect(int32_t target) {
  if (!scrollRect) {
    base::Log::Error("Scroll Rect can not be null");
    co_return;
  }
  if (itemCount == 0) {
    base::Log::Error("Item count can not be zero");
    co_return;
  }
  const int axis = direction == SnapDirection::Horizontal ? 0 : 1;
  auto position = [this, axis] {
    engine::ScrollRect* sr = scrollRect.Get();
    if (!sr) return 0.0f;
    return axis == 0 ? sr->horizontalNormalizedPosition() : sr->verticalNormalizedPosition();
  };
  const float start = position();
  // A single page sits at position 0.
  const float step = itemCount > 1 ? 1.0f / static_cast<float>(itemCount - 1) : 0.0f;
  if (target == -1) {
    // With five pages the step is 0.25, so a position of 0.6 gives 2.4 and page 2. A position
    // pulled below 0 counts as page 0.
    target = step > 0.0f ? std::max(0, static_cast<int32_t>(std::nearbyint(start / step))) : 0;
  }
  // The page changes when the glide starts, not when it arrives. Both fields are set before
  // onChange, so the callback reads the new state.
  if (target != currentTarget) {
    const int32_t previous = currentTarget;
    lastTarget = currentTarget;
    currentTarget = target;
    if (onChange) onChange(target, previous);
  }
  const float end = step * static_cast<float>(target);
  // Speed sets the time by distance: from 0.5 to 0.75 at speed 1 takes 0.25 s. A zero speed or
  // distance gives duration 0, and the loop then writes the end position in one pass.
  const float duration = speed != 0.0f ? std::fabs((end - start) / speed) : 0.0f;
  float t = 0.0f;
  while (true) {
    const float dt = GetEngine()->GetClock().DeltaTime();
    t = duration > 0.0f ? std::min(1.0f, t + dt / duration) : 1.0f;
    // Fetched again on each pass, because the scroll view may have gone during the wait.
    engine::ScrollRect* sr = scrollRect.Get();
    if (!sr) co_return;
    const float value = start + (end - start) * curve.Evaluate(t);
    if (axis == 0) {
      sr->SetHorizontalNormalizedPosition(value);
    } else {
      sr->SetVerticalNormalizedPosition(value);
    }
    co_await engine::WaitForEndOfFrame{};
    // Tested after the write, so the pass with t at exactly 1 still sets its position.
    if (t >= 1.0f) break;
  }
}
