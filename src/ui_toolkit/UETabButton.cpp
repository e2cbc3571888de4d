/*
 * Shows one of two nodes by selection and passes clicks on as an index; what is shown stays
 * unchanged until the owner calls SetSelected.
 */
#include "ui_toolkit/UETabButton.h"

#include "engine/Node.h"

void UETabButton::SetSelected(bool selected) {
  isSelected = selected;
  UpdateUI();
}

void UETabButton::Start() { UpdateUI(); }

void UETabButton::OnPointerClick(engine::PointerEventData&) { onTab.Invoke(index); }

void UETabButton::UpdateUI() {
  if (engine::Node* on = enabledObj.Get()) on->SetActive(isSelected);
  if (engine::Node* off = disabledObj.Get()) off->SetActive(!isSelected);
}

void UETabButton::RemapRefs(const engine::CloneMap& map) {
  map.Remap(enabledObj);
  map.Remap(disabledObj);
}
