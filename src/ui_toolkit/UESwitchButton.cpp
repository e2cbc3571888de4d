/*
 * Keeps an on/off state and mirrors it on two nodes and a slider. Start, clicks and SetOnOff all
 * lead to SetUI, which swaps the nodes and then places the knob or starts Slide.
 */
#include "ui_toolkit/UESwitchButton.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Slider.h"

void UESwitchButton::SetOnOff(bool onOff) {
  if (onOff == isOn) return;
  isOn = onOff;
  SetUI();
}

void UESwitchButton::Start() { SetUI(); }

void UESwitchButton::OnPointerClick(engine::PointerEventData&) {
  isOn = !isOn;
  // Listeners run before SetUI, so if one sets the switch back, the final drawing uses that state.
  onSwitch.Invoke(isOn);
  SetUI();
}

void UESwitchButton::SetUI() {
  if (engine::Node* on = enabledObj.Get()) on->SetActive(isOn);
  if (engine::Node* off = disabledObj.Get()) off->SetActive(!isOn);
  engine::Slider* knob = slider.Get();
  if (!knob) return;
  float target = isOn ? 1.0f : 0.0f;
  if (!isActiveAndEnabled()) {
    knob->SetValue(target);
    return;
  }
  if (knob->value() == target) return;
  // Always from the far end, not from where the knob stands.
  StartCoroutine(Slide(1.0f - target, target));
}

engine::Task UESwitchButton::Slide(float start, float end) {
  const engine::Clock& clock = GetEngine()->GetClock();
  float elapsed = 0.0f;
  while (elapsed < kSlideSeconds) {
    if (engine::Slider* knob = slider.Get()) knob->SetValue(start + (end - start) * elapsed / kSlideSeconds);
    elapsed += clock.UnscaledDeltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  // The loop ends short of the target: a last step at 0.19 s writes 95% of the way, so the exact
  // end is set here.
  if (engine::Slider* knob = slider.Get()) knob->SetValue(end);
}

void UESwitchButton::RemapRefs(const engine::CloneMap& map) {
  map.Remap(enabledObj);
  map.Remap(disabledObj);
  map.Remap(slider);
}
