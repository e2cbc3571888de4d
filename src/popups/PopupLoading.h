#pragma once
// The two loading popups, which add nothing to the base popup: the start-loading screen
// ("Popup/StartLoading", full screen, shown by the title before the game scene loads) and the
// loading veil ("Popup/Loading", shown while the title signs in and loads). Both sit over the
// backdrop, which takes every press beneath them.
#include "popups/PopupBase.h"

class PopupLoading : public PopupBase {
  ENGINE_COMPONENT(PopupLoading)

 public:
  static PopupBase* BuildStartLoading(engine::Node* parent);
  static PopupBase* BuildLoading(engine::Node* parent);

  // Neither can be closed by the player: the back key does nothing while one is on top.
  void OnBackKey() override {}
};
