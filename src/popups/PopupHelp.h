#pragma once
// The advice shown after a lost battle ("Popup/Help"): a title, how the party grows stronger (the
// title hero's attack carries every knight's, then training and the knights' growth) and a
// confirm button ("Confirm") that closes it. It adds nothing to the base popup but its look.
#include "popups/PopupBase.h"

class PopupHelp : public PopupBase {
  ENGINE_COMPONENT(PopupHelp)

 public:
  static PopupBase* Build(engine::Node* parent);
};
