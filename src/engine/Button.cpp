/*
 * Sends clicks through Press, which fires onClick only while active and interactable.
 */
#include "engine/Button.h"
#include "engine/Node.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
