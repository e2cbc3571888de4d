/*
 * Builds a dialog with two buttons, fills in its texts and callbacks, and answers a press. SetData
 * decides from the labels which buttons are visible, and PlaceButtons then sets their positions
 * from that visibility, so it has to run last. Both click handlers and the back key end in Press,
 * which closes the dialog before it runs the stored callback.
 */
#include "popups/PopupCommon.h"

#include "data/SoundManager.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"

using engine::Vector2;

namespace {
constexpr Vector2 kPanelSize{620, 560};
constexpr Vector2 kButtonSize{250, 96};
constexpr float kButtonY = -196;
}  // namespace

PopupBase* PopupCommon::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Common", kPanelSize);
  auto* popup = panel->AddComponent<PopupCommon>();
  popup->InitPopup(ePopupType::Common, eAnimType::Bubble);
  popup->textTitle = engine::Ref<engine::Text>(PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_NOTICE));
  PopupStyle::CreateInset(panel, "MessageBox", {0, 24}, {540, 300});
  popup->textMsg = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      panel, "Message", {0, 24}, {500, 270}, 32.0f, PopupStyle::kBodyText, engine::TextAnchor::MiddleCenter));

  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {0, kButtonY}, kButtonSize, PopupStyle::ButtonKind::Confirm);
  engine::Button* cancel =
      PopupStyle::CreateButton(panel, "Cancel", {0, kButtonY}, kButtonSize, PopupStyle::ButtonKind::Cancel);
  // The handlers hold a Ref, not the raw pointer, so a click that arrives after the popup is gone
  // finds nothing and does nothing.
  engine::Ref<PopupCommon> self(popup);
  confirm->onClick.Add([self] {
    if (PopupCommon* p = self.Get()) p->OnClickConfirm();
  });
  cancel->onClick.Add([self] {
    if (PopupCommon* p = self.Get()) p->OnClickCancel();
  });
  popup->goConfirm = engine::Ref<engine::Node>(confirm->GetNode());
  popup->goCancel = engine::Ref<engine::Node>(cancel->GetNode());
  popup->textConfirm = engine::Ref<engine::Text>(PopupStyle::ButtonLabel(confirm));
  popup->textCancel = engine::Ref<engine::Text>(PopupStyle::ButtonLabel(cancel));
  PopupStyle::SetText(popup->textConfirm.Get(), LanguageID::COMMON_CONFIRM);
  PopupStyle::SetText(popup->textCancel.Get(), LanguageID::COMMON_CANCEL);
  popup->PlaceButtons();
  return popup;
}

void PopupCommon::SetData(const std::string& _title, const std::string& _message, const std::string& _confirm,
                          const std::string& _cancel, std::function<void()> _callbackConfirm,
                          std::function<void()> _callbackCancel, bool _canClose) {
  (void)_canClose;
  PopupStyle::SetText(textTitle.Get(), _title);
  PopupStyle::SetText(textMsg.Get(), _message);
  // An empty label leaves the old text in place; that text is not seen, because the button is
  // switched off just below.
  if (!_confirm.empty()) PopupStyle::SetText(textConfirm.Get(), _confirm);
  if (!_cancel.empty()) PopupStyle::SetText(textCancel.Get(), _cancel);
  if (goConfirm) goConfirm->SetActive(!_confirm.empty());
  if (goCancel) goCancel->SetActive(!_cancel.empty());
  actionConfim = std::move(_callbackConfirm);
  actionCancel = std::move(_callbackCancel);
  PlaceButtons();
}

void PopupCommon::SetNetworkErrorData(const std::string& _message, const std::string& _confirm,
                                      const std::string& _cancel, std::function<void()> _callbackConfirm,
                                      std::function<void()> _callbackCancel) {
  SetData("Network Error!", _message, _confirm, _cancel, std::move(_callbackConfirm), std::move(_callbackCancel),
          false);
}

// With both buttons active they sit at -140 and 140. At 250 wide they cover -265 to -15 and 15 to
// 265, which leaves 30 between them. With one active the gap is 0 and that button is centred.
void PopupCommon::PlaceButtons() {
  const bool both = goConfirm && goCancel && goConfirm->activeSelf() && goCancel->activeSelf();
  const float gap = both ? 140.0f : 0.0f;
  if (goCancel) engine::RectTransform::Of(goCancel.Get())->anchoredPosition = {-gap, kButtonY};
  if (goConfirm) engine::RectTransform::Of(goConfirm.Get())->anchoredPosition = {gap, kButtonY};
}

// The member pointer chooses which stored callback to run, so confirm and cancel share the same
// steps.
void PopupCommon::Press(std::function<void()> PopupCommon::*action) {
  // A dialog that is closing has been answered already.
  if (!TakesInput()) return;
  // The callback is taken out first: it may fill this same dialog again (SetData replaces it).
  std::function<void()> callback = this->*action;
  // Hiding comes before the callback: if the callback opens this dialog again, a later Hide would
  // close the new one.
  PopupManager::Hide(popupType);
  if (callback) callback();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PopupCommon::OnClickConfirm() { Press(&PopupCommon::actionConfim); }
void PopupCommon::OnClickCancel() { Press(&PopupCommon::actionCancel); }

// Back counts as cancel only while the cancel button is visible. A dialog with just a confirm
// button ignores the key, so the player has to press confirm.
void PopupCommon::OnBackKey() {
  if (goCancel && goCancel->activeSelf()) OnClickCancel();
}
