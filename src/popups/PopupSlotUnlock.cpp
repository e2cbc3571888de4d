/*
 * Builds a fixed notice panel whose confirm button closes it; showing and hiding come from the
 * base popup.
 */
#include "popups/PopupSlotUnlock.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "popups/PopupStyle.h"

PopupBase* PopupSlotUnlock::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "SlotUnlock", {600, 420});
  auto* popup = panel->AddComponent<PopupSlotUnlock>();
  popup->InitPopup(ePopupType::SlotUnlock, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_SLOT_UNLOCK);
  PopupStyle::CreateIcon(panel, "Icon", "slot_unlock", {0, 70}, {96, 96});
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Message", {0, -40}, {540, 80}, 28, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_UNLOCK_HERO_SLOT);
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {0, -140}, {260, 90}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  engine::Ref<PopupBase> self(popup);
  // The handler holds a reference and tests it on each press, so a press after the popup is gone
  // does nothing. TakesInput also drops presses while the popup accepts no input.
  confirm->onClick.Add([self] {
    if (PopupBase* p = self.Get(); p && p->TakesInput()) p->OnClickClose();
  });
  return popup;
}
