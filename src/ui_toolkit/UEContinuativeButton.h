#pragma once
// A push button that fires only while held: on the first frame after the press, then at a
// frame-counted rate that speeds up (gaps of 11, 9, 7, 5, 3 and then 2 frames). Never on release.
#include "engine/Button.h"

class UEContinuativeButton : public engine::Button {
  ENGINE_COMPONENT(UEContinuativeButton)
 public:
  static constexpr float MAX_CLICK_RATE = 12.0f;
  static constexpr float MIN_CLICK_RATE = 1.0f;

  UEContinuativeButton() = default;
  UEContinuativeButton(const UEContinuativeButton& other) : Button(other) {}

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDisable() override;
  void Update() override;

 private:
  bool onPressed = false;
  float clickRate = MAX_CLICK_RATE;
  float curClickRate = MAX_CLICK_RATE;
};
