/*
 * Keeps a stored on/off flag and the graphic's enabled state in step by ending each change in
 * Show().
 */
#include "engine/Toggle.h"
#include "engine/Node.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  isOn_ = value;
  // The graphic is updated first, so listeners find it matching.
  Show();
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  Show();
}

void Toggle::Show() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Show();
}

}  // namespace engine
