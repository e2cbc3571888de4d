#pragma once
// Button: a Selectable whose click fires onClick while it is active and interactable.
// Subclasses (press reactions, hold-to-repeat) override the handlers and call these.
#include "base/Event.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  ENGINE_COMPONENT(Button)
 public:
  base::Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Fires onClick when active and interactable (what a click does).
  void Press();
};

}  // namespace engine
