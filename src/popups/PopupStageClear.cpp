/*
 * Builds a banner and, on each show, starts two independent timers: a short stretch in real time
 * and a delayed close in game time. While game time stands still, the banner therefore opens fully
 * but stays.
 */
#include "popups/PopupStageClear.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"

PopupBase* PopupStageClear::Build(engine::Node* parent) {
  engine::Node* banner =
      engine::UiBuilder::CreateRect(parent, "StageClear", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {720, 170});
  auto* popup = banner->AddComponent<PopupStageClear>();
  popup->InitPopup(ePopupType::StageClear, eAnimType::None);
  popup->dimAlpha = 0.0f;
  auto* edge = banner->AddComponent<engine::Image>();
  edge->color = PopupStyle::kFrameGold;
  engine::Node* fill = engine::UiBuilder::CreateRect(banner, "Fill", {0, 0}, {1, 1}, {}, {0, -10});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->color = PopupStyle::kRibbon;
  fillImage->raycastTarget = false;
  engine::Text* msg = PopupStyle::CreateLabel(banner, "Message", {0, 0}, {680, 140}, 58.0f, PopupStyle::kTitleText,
                                              engine::TextAnchor::MiddleCenter);
  popup->textMsg = engine::Ref<engine::Text>(msg);
  return popup;
}

void PopupStageClear::SetData(const std::string& _msg) { PopupStyle::SetText(textMsg.Get(), _msg); }

void PopupStageClear::Show() {
  PopupBase::Show();
  engine::Engine* e = GetEngine();
  // A close still pending from an earlier show would cut this one short: shown at 0 s and again at
  // 1.5 s, the banner would go at 2 s instead of 3.5 s.
  e->CancelInvoke(runHide);
  engine::Ref<PopupStageClear> self(this);
  runHide = e->Invoke(
      kStayTime,
      [self] {
        if (PopupStageClear* p = self.Get()) {
          p->runHide = {};
          p->Hide();
        }
        // Stands outside the test, so it does not depend on the banner's reference still being
        // valid.
        PopupManager::Hide(ePopupType::ClearReward);
      },
      engine::TimeMode::Scaled, this);
  engine::Node* content = rtContent ? rtContent->GetNode() : GetNode();
  content->localScale = {1, 0, 1};
  // An unfinished stretch from the last show is stopped, so two tweens do not drive the same
  // scale.
  e->Tweens().Kill(content);
  e->Tweens().ScaleTo(content, {1, 1, 1}, 0.3f).SetTimeMode(engine::TimeMode::Real);
}
