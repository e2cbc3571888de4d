#pragma once
// Toggle: on or off; a click flips it and fires onValueChanged; its graphic (a check mark)
// shows exactly while on.
#include "base/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Toggle)
 public:
  Ref<Graphic> graphic;
  base::Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void RemapRefs(const CloneMap& map) override {
    Selectable::RemapRefs(map);
    map.Remap(graphic);
  }

 private:
  void Show();
  bool isOn_ = false;
};

}  // namespace engine
