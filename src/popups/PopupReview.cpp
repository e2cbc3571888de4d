/*
 * Asks the player for a store review and hands the work to the platform's in-app review flow.
 * Build wires two buttons: one starts the flow and hides the popup, the other just closes it. The
 * popup keeps no state about the outcome.
 */
#include "popups/PopupReview.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "platform/InAppReview.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"

PopupBase* PopupReview::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Review", {600, 520});
  auto* popup = panel->AddComponent<PopupReview>();
  popup->InitPopup(ePopupType::Review, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_NOTICE);
  PopupStyle::CreateIcon(panel, "Stars", "review_stars", {0, 120}, {200, 60});
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Msg", {0, 10}, {520, 140}, 32.0f, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_REQUEST_REVIEW);
  engine::Ref<PopupReview> self(popup);
  engine::Button* review =
      PopupStyle::CreateButton(panel, "Review", {-130, -170}, {240, 96}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(review), LanguageID::COMMON_CONFIRM);
  // TakesInput is tested as well as the Ref, so a click while the popup takes no input starts no
  // review request.
  review->onClick.Add([self] {
    if (PopupReview* p = self.Get(); p && p->TakesInput()) p->OnClickReview();
  });
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {130, -170}, {240, 96}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  close->onClick.Add([self] {
    if (PopupReview* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupReview::OnClickReview() {
  // The flow outlives the popup: its answer needs nothing of it.
  platform::InAppReview::Current().RequestReviewFlow([](const platform::ReviewInfo& info) {
    // The launch needs the info that the request delivers, so it happens inside the callback; a
    // failed request ends here without a message.
    if (info.succeeded) platform::InAppReview::Current().LaunchReviewFlow(info, nullptr);
  });
  // Hiding does not wait for the answer to the request.
  PopupManager::Hide(popupType);
}
