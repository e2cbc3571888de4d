/*
 * Turns raw pointer positions into handler calls on components. A press ray casts the canvases
 * once and captures the components that will take the press, the click and the drag; later moves
 * and the release go to those captured targets, not to whatever lies under the pointer. The hit
 * node is looked up again to follow enter and exit before a drag starts, and to confirm a click.
 * Targets are kept as Refs and checked at each send, because a handler may destroy or disable
 * them.
 */
#include "engine/EventSystem.h"

#include <algorithm>

#include "engine/CanvasWalker.h"
#include "engine/Engine.h"
#include "engine/EventHandlers.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"

namespace engine {

std::vector<EventSystem::Hit> EventSystem::RaycastAll(Vector2 p) const {
  std::vector<Hit> hits;
  CanvasWalker::Walk(engine_, [&](const CanvasVisit& v) {
    if (v.clipped && !v.clip.Contains(p)) return true;  // masked out (so are its children)
    if (!v.blocksRaycasts) return true;
    Vector2 local = v.frame.toScreen.Inverse().Apply(p);
    for (Graphic* g : v.node->GetComponents<Graphic>()) {
      if (!g->enabled() || !g->raycastTarget) continue;
      if (g->Hits(v.frame, local)) {
        hits.push_back({v.node, g});
        // One hit per node is enough: the first graphic that accepts the point stands for it.
        break;
      }
    }
    return true;
  });
  // The walk follows drawing order, so reversing puts the topmost hit first, where Raycast takes
  // it.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Node* EventSystem::Raycast(Vector2 screen) const {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().node;
}

template <class I, class Fn>
void EventSystem::Send(const Ref<Component>& target, Fn fn) {
  Component* c = target.Get();
  if (!c || !c->isActiveAndEnabled()) return;
  if (I* h = dynamic_cast<I*>(c)) fn(*h);
}

void EventSystem::UpdateEnter(Node* target) {
  std::vector<Ref<Component>> now;
  for (Node* n = target; n; n = n->GetParent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->GetComponentAt(i);
      if (c->isActiveAndEnabled() && (dynamic_cast<IPointerEnterHandler*>(c) ||
                                      dynamic_cast<IPointerExitHandler*>(c))) {
        now.emplace_back(c);
      }
    }
  }
  auto contains = [](const std::vector<Ref<Component>>& list, const Ref<Component>& r) {
    return std::any_of(list.begin(), list.end(), [&](const auto& x) { return x.SameTarget(r); });
  };
  // Both lists are settled before any handler runs, so a handler that re-enters (through Cancel,
  // say) cannot disturb the loops below. A component in both lists, such as a shared parent, hears
  // nothing.
  std::vector<Ref<Component>> old = entered_;
  entered_ = now;
  pointer_.pointerEnter = Ref<Node>(target);
  for (const auto& r : old) {
    if (!contains(now, r)) {
      Send<IPointerExitHandler>(r, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
  }
  for (const auto& r : now) {
    if (!contains(old, r)) {
      Send<IPointerEnterHandler>(r, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
  }
}

void EventSystem::SetSelected(Node* node) {
  Node* old = selected_.Get();
  if (old == node) return;
  selected_ = Ref<Node>(node);
  if (old) {
    if (auto* f = old->GetComponent<InputField>()) f->OnDeselect();
  }
}

void EventSystem::PointerDown(Vector2 p) {
  // A second press without a release first completes the earlier one at its last position.
  if (pointer_.pressed) PointerUp(pointer_.position);
  pointer_ = PointerEventData{};
  pointer_.position = pointer_.pressPosition = p;
  pointer_.pressed = true;
  pointer_.eligibleForClick = true;
  pointer_.clickCount = 1;
  Node* hit = Raycast(p);
  UpdateEnter(hit);

  Component* owner = nullptr;
  press_.Reset(), click_.Reset(), drag_.Reset();
  if (FindHandler<IPointerClickHandler>(hit, &owner)) click_ = Ref<Component>(owner);
  owner = nullptr;
  if (FindHandler<IPointerDownHandler>(hit, &owner)) press_ = Ref<Component>(owner);
  else if (click_) press_ = click_;
  owner = nullptr;
  if (FindHandler<IDragHandler>(hit, &owner)) drag_ = Ref<Component>(owner);

  Node* pressNode = press_ ? press_->GetNode() : nullptr;
  // The selection survives a press inside the selected node; a press that finds no handler clears
  // it.
  if (Node* sel = selected_.Get(); sel && (!pressNode || !pressNode->IsChildOf(sel))) {
    SetSelected(nullptr);
  }
  pointer_.pointerPress = Ref<Node>(pressNode);
  pointer_.pointerDrag = Ref<Node>(drag_ ? drag_->GetNode() : nullptr);
  Send<IInitializePotentialDragHandler>(
      drag_, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
  Send<IPointerDownHandler>(press_, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::PointerMove(Vector2 p) {
  pointer_.delta = p - pointer_.position;
  pointer_.position = p;
  if (!pointer_.pressed) return;
  if (!pointer_.dragging) {
    UpdateEnter(Raycast(p));
    // Measured straight from the press point: from (100, 100), a move to (106, 108) is 10 pixels
    // and starts a drag at the default threshold.
    if (drag_ && Vector2::Distance(p, pointer_.pressPosition) >= dragThreshold) {
      pointer_.dragging = true;
      pointer_.eligibleForClick = false;
      if (!press_.SameTarget(drag_)) {
        // The drag belongs to an ancestor: the pressed control lets go.
        UpdateEnter(nullptr);
        Send<IPointerUpHandler>(press_, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        // Emptied so that the release does not send a second up.
        press_.Reset();
        pointer_.pointerPress.Reset();
      }
      Send<IBeginDragHandler>(drag_, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    }
  }
  // The move that begins a drag also delivers its first OnDrag, unless OnBeginDrag ended the
  // press.
  if (pointer_.dragging) {
    Send<IDragHandler>(drag_, [&](IDragHandler& h) { h.OnDrag(pointer_); });
  }
}

void EventSystem::PointerUp(Vector2 p) {
  if (!pointer_.pressed) return;
  pointer_.delta = p - pointer_.position;
  pointer_.position = p;
  // Cleared before any handler runs, so a nested PointerUp or Cancel returns at once.
  pointer_.pressed = false;
  Send<IPointerUpHandler>(press_, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  if (pointer_.eligibleForClick && click_) {
    Component* owner = nullptr;
    FindHandler<IPointerClickHandler>(Raycast(p), &owner);
    if (owner && click_.SameTarget(Ref<Component>(owner))) {
      Send<IPointerClickHandler>(click_, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
  }
  if (pointer_.dragging) {
    Send<IEndDragHandler>(drag_, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
  }
  UpdateEnter(nullptr);
  pointer_.dragging = false;
  press_.Reset(), click_.Reset(), drag_.Reset();
}

void EventSystem::Cancel() {
  if (!pointer_.pressed) return;
  // Without eligibility PointerUp skips the click but still sends up, end of drag and exit.
  pointer_.eligibleForClick = false;
  PointerUp(pointer_.position);
}

}  // namespace engine
