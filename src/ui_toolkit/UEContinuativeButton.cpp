#include "ui_toolkit/UEContinuativeButton.h"

#include <algorithm>

void UEContinuativeButton::OnPointerDown(engine::PointerEventData& e) {
  Button::OnPointerDown(e);
  clickRate = MAX_CLICK_RATE;
  curClickRate = MAX_CLICK_RATE;
  onPressed = true;
}

// Release, exit and disable end the hold; the standard handling still runs so the pressed look
// does not stick.
void UEContinuativeButton::OnPointerUp(engine::PointerEventData& e) {
  onPressed = false;
  Button::OnPointerUp(e);
}

void UEContinuativeButton::OnPointerExit(engine::PointerEventData& e) {
  onPressed = false;
  Button::OnPointerExit(e);
}

void UEContinuativeButton::OnPointerClick(engine::PointerEventData&) {}

void UEContinuativeButton::OnDisable() {
  onPressed = false;
  Button::OnDisable();
}

void UEContinuativeButton::Update() {
  if (!onPressed) return;
  if (clickRate != curClickRate) {
    curClickRate += 1.0f;
    return;
  }
  if (IsInteractable()) onClick.Invoke();
  clickRate = std::max(clickRate - 2.0f, MIN_CLICK_RATE);
  curClickRate = 0.0f;
}
