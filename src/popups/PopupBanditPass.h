#pragma once
// The bandit pass ("Popup/BanditPass"): once the show animation ends it checks whether the
// player bought the running pass event's pass in the last seven days (PassPurchase). The pass
// is not on sale any more: the popup shows the end-of-service notice text and "Close", and
// claims nothing.
#include "popups/PopupBase.h"

class PopupBanditPass : public PopupBase {
  ENGINE_COMPONENT(PopupBanditPass)

 public:
  bool IsPassPurchase = false;

  static PopupBase* Build(engine::Node* parent);

  bool PassPurchase() const { return IsPassPurchase; }
  void InitData();
  void ClearData() {}

 protected:
  void ShowComplete() override { InitData(); }
  void HideComplete() override {}
};
