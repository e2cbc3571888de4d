#pragma once
// The review request ("Popup/Review"): a message, the review button ("Review"), which starts the
// app store's in-app review flow and closes the popup at once, and "Close".
#include "popups/PopupBase.h"

class PopupReview : public PopupBase {
  ENGINE_COMPONENT(PopupReview)

 public:
  static PopupBase* Build(engine::Node* parent);

  void OnClickReview();
};
