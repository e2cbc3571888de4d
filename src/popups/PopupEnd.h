#pragma once
// The end-of-service notice ("Popup/End"): the notice's sections in a scroll view, the refund
// request button ("Refund") and the close button ("Close"). The refund request opens a mail to
// the support address with the player's nickname and uid as its subject and a refund text, the
// uid, nickname, device model and operating system as its body; the mail program composes it,
// the game sends nothing itself.
//
// The support address is a setting: TAVRIN_SUPPORT_MAIL in the environment, or SetMailAddress.
#include <string>
#include <string_view>

#include "engine/ScrollRect.h"
#include "popups/PopupBase.h"

class PopupEnd : public PopupBase {
  ENGINE_COMPONENT(PopupEnd)

 public:

  engine::Ref<engine::RectTransform> fitterRefresh;
  engine::Ref<engine::ScrollRect> scrollEnd;

  static PopupBase* Build(engine::Node* parent);

  static std::string MAIL_ADDRESS();
  static void SetMailAddress(std::string address);

  void OnClickRefundRequest();
  void SendRefund();
  std::string GetRequestTitle() const;
  std::string GetRequestContent() const;
  // UTF-8 percent-encoding of everything but letters, digits and "-_.~"; a space is "%20".
  static std::string EscapeURL(std::string_view text);

  void OnEnable() override;
  void RemapRefs(const engine::CloneMap& map) override {
    PopupBase::RemapRefs(map);
    map.Remap(fitterRefresh);
    map.Remap(scrollEnd);
  }
};
