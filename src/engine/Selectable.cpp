/*
 * Tracks the pointer over a control and tints its target graphic to match. Handlers update two
 * flags, CurrentState derives the state from them and from interactability, and UpdateVisual
 * applies the colour.
 */
#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/Node.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // An inactive control is not told of changes above it: it asks afresh.
  if (!isActiveAndEnabled()) return CanvasGroup::InteractableAt(GetNode());
  // The groups are asked again only when the revision has moved on, which spares a lookup every
  // frame.
  if (groupsSeen_ != CanvasGroup::Revision()) {
    groupsInteractable_ = CanvasGroup::InteractableAt(GetNode());
    groupsSeen_ = CanvasGroup::Revision();
  }
  return groupsInteractable_;
}

Selectable::SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Pressing and sliding off shows Normal; sliding back in before release shows Pressed again.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::SetInteractable(bool value) {
  interactable = value;
  UpdateVisual();
}

void Selectable::UpdateVisual() {
  Graphic* g = targetGraphic.Get();
  if (!g && GetNode()) {
    g = GetComponent<Graphic>();
    if (g) targetGraphic = Ref<Graphic>(g);
  }
  if (!g) return;
  switch (CurrentState()) {
    case SelectionState::Normal: g->tint = colors.normalColor; break;
    case SelectionState::Highlighted: g->tint = colors.highlightedColor; break;
    case SelectionState::Pressed: g->tint = colors.pressedColor; break;
    case SelectionState::Disabled: g->tint = colors.disabledColor; break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Not gated by interactability, so a control disabled during a press still lets go of it.
  pointerDown_ = false;
  UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateVisual();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateVisual();
}

void Selectable::OnEnable() {
  groupsSeen_ = 0;
  UpdateVisual();
}

// Forces a fresh lookup under the new parent; this relies on Revision() not being 0.
void Selectable::OnTransformParentChanged() { groupsSeen_ = 0; }

void Selectable::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  UpdateVisual();
}

// Picks up changes that bypass SetInteractable, such as direct writes to interactable or a group's
// change.
void Selectable::LateUpdate() { UpdateVisual(); }

}  // namespace engine
