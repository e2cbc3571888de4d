#pragma once
// An on/off switch. A click flips it and reports the new state (onSwitch); SetOnOff and
// ChangeOnOff set it silently. An optional slider (0 off, 1 on) is the knob: it slides to its end
// in 0.2 s of real time, or jumps there while the switch is hidden.
#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"

namespace engine {
class Node;
class Slider;
}  // namespace engine

using UESwitchEvent = base::Event<bool>;

class UESwitchButton : public engine::Component, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(UESwitchButton)
 public:
  engine::Ref<engine::Node> enabledObj;   // shown while on
  engine::Ref<engine::Node> disabledObj;  // shown while off
  engine::Ref<engine::Slider> slider;     // optional knob
  UESwitchEvent onSwitch;
  bool isOn = false;  // the initial state as set on the screen

  bool IsOn() const { return isOn; }
  void SetOnOff(bool onOff);
  void ChangeOnOff(bool onOff) { SetOnOff(onOff); }

  void Start() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  static constexpr float kSlideSeconds = 0.2f;

  void SetUI();
  engine::Task Slide(float start, float end);
};
