/*
 * Stateless helpers for building and placing list cells, plus the scroll subscription.
 * ClearChildren and LiveCell depend on each other: the first detaches a cell before its delayed
 * destruction, and the second recognises such a cell by its changed parent.
 */
#include "ui_toolkit/UEListCells.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "ui_toolkit/UEListComponent.h"

// With a content of 300 in a view of 500, hi is -200: min gives at most -200 and max lifts that to
// a lo of 0.
float UEListCells::ClampLow(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }

float UEListCells::Whole(float v) { return std::trunc(v); }

UEListComponent* UEListCells::LiveCell(const engine::Ref<UEListComponent>& ref, const engine::Node* content) {
  UEListComponent* cell = ref.Get();
  return cell && cell->GetNode()->GetParent() == content ? cell : nullptr;
}

void UEListCells::ClearChildren(engine::Node* content) {
  engine::Engine* engine = content->GetEngine();
  // Detaching shrinks ChildCount, which is what ends this loop; Destroy alone would leave the
  // count unchanged until the frame ends.
  while (content->ChildCount() > 0) {
    engine::Node* child = content->GetChild(content->ChildCount() - 1);
    child->SetActive(false);
    child->SetParent(nullptr, false);
    engine->Destroy(child);
  }
}

engine::Node* UEListCells::PlaceCopy(const engine::Node& prefab, engine::Node* content, float width,
                                     float height) {
  engine::Node* copy = content->GetEngine()->Instantiate(prefab, content);
  copy->localScale = {1, 1, 1};
  copy->localPosition = {0, 0, 0};
  if (engine::RectTransform* rt = engine::RectTransform::Of(copy)) {
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 1.0f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {width, height};
  }
  return copy;
}

void UEListCells::LayOut(engine::Node* node) {
  engine::RectTransform* top = nullptr;
  for (engine::Node* n = node; n; n = n->GetParent()) {
    // No break here: the last match on the way up is the outermost rect.
    if (engine::RectTransform* rt = engine::RectTransform::Of(n)) top = rt;
  }
  if (top) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(top);
}

void UEListCells::ScrollSubscription::Bind(engine::ScrollRect* scroll,
                                           std::function<void(engine::Vector2)> listener) {
  // On this early return the new listener is dropped and the earlier one goes on receiving events.
  if (scroll && scroll == target.Get() && subscription.Active()) return;
  Reset();
  if (!scroll) return;
  target = engine::Ref<engine::ScrollRect>(scroll);
  subscription = scroll->onValueChanged.Subscribe(std::move(listener));
}

void UEListCells::ScrollSubscription::Reset() {
  subscription.Reset();
  target = {};
}
