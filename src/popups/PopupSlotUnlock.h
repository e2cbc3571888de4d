#pragma once
// The notice of a new deck slot ("Popup/SlotUnlock"), shown when a party level-up opens one: a
// title, the notice and a confirm button ("Confirm") that closes it. It adds nothing to the base
// popup but its look.
#include "popups/PopupBase.h"

class PopupSlotUnlock : public PopupBase {
  ENGINE_COMPONENT(PopupSlotUnlock)

 public:
  static PopupBase* Build(engine::Node* parent);
};
