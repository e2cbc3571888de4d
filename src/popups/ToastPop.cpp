/*
 * Drops a short notice from the top of the screen and takes it away again. Both Show overloads go
 * through Instance to Open, which brings the node to the front and starts FadeIn, directly or
 * through OnEnable; FadeIn schedules FadeOut, which deactivates the node. There is one node and
 * one label, so a notice that comes while another is up replaces its text and restarts the cycle.
 * runDismiss holds the pending timer and is cleared when that timer fires or is cancelled.
 */
#include "popups/ToastPop.h"

#include "data/LanguageManager.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/TweenLibrary.h"
#include "engine/UiBuilder.h"
#include "popups/PopupStyle.h"

using engine::TimeMode;

ToastPop* ToastPop::Build(engine::Node* parent) {
  engine::Node* node =
      // Hangs from the top edge of the screen, clear of the popups' buttons.
      engine::UiBuilder::CreateRect(parent, "Toast", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, HIDE_POS_Y}, {640, 96});
  auto* frame = node->AddComponent<engine::Image>();
  frame->color = PopupStyle::kToastEdge;
  frame->raycastTarget = false;
  engine::Node* fill = engine::UiBuilder::CreateRect(node, "Fill", {0, 0}, {1, 1}, {}, {-6, -6});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->color = PopupStyle::kToastFill;
  fillImage->raycastTarget = false;
  engine::Text* text = engine::UiBuilder::CreateText(node, "Message", "", 30.0f, engine::Color::White(),
                                                     engine::TextAnchor::MiddleCenter);
  engine::RectTransform::Of(text->GetNode())->sizeDelta = {-40, -12};
  text->raycastTarget = false;
  auto* group = node->AddComponent<engine::CanvasGroup>();
  // Transparent from the start, so nothing is seen between building and the first notice.
  group->alpha = 0.0f;
  ToastPop* toast = node->AddComponent<ToastPop>();
  toast->textMsg = engine::Ref<engine::Text>(text);
  toast->cgAlert = engine::Ref<engine::CanvasGroup>(group);
  toast->rtAlert = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(node));
  return toast;
}

void ToastPop::Show(LanguageID _langID) {
  if (ToastPop* toast = Instance()) toast->ShowToast(_langID);
}

void ToastPop::Show(const std::string& _msg) {
  if (ToastPop* toast = Instance()) toast->ShowToastText(_msg);
}

void ToastPop::ShowToast(LanguageID _langID) {
  Open();
  LanguageManager::SetLabel(textMsg.Get(), _langID);
}

void ToastPop::ShowToastText(const std::string& _msg) {
  Open();
  LanguageManager::SetLabel(textMsg.Get(), _msg);
}

void ToastPop::Open() {
  // Both flags are set before SetActive: OnEnable needs started to run the fade, and Start needs
  // shownOnce to leave the node on.
  shownOnce = true;
  started = true;
  engine::Node* node = GetNode();
  if (engine::Node* parent = node->GetParent()) {
    // The last sibling is drawn on top. With 5 children a toast at index 4 is there already and is
    // not moved.
    if (node->GetSiblingIndex() != static_cast<int>(parent->ChildCount()) - 1) node->SetAsLastSibling();
  }
  if (!node->activeSelf()) {
    node->SetActive(true);  // OnEnable runs the fade-in
  } else {
    // A node that is already active gets no OnEnable, so the animation is restarted directly.
    FadeIn();
  }
}

// Finds the group on the node when the reference is empty and keeps it. The result can still be
// null, which FadeIn and FadeOut check.
engine::CanvasGroup* ToastPop::Group() {
  if (!cgAlert) {
    if (auto* own = GetComponent<engine::CanvasGroup>()) cgAlert = engine::Ref<engine::CanvasGroup>(own);
  }
  return cgAlert.Get();
}

void ToastPop::Start() {
  // Inactive until the first notice, unless one came before this first frame.
  if (!shownOnce) GetNode()->SetActive(false);
}

void ToastPop::OnEnable() {
  // Until the first notice there is no message to show, so an earlier enable plays nothing.
  if (started) FadeIn();
}

void ToastPop::OnDisable() {
  Group();
  // A timer left running past the disable could cut short a notice opened later.
  if (runDismiss) {
    GetEngine()->CancelInvoke(runDismiss);
    runDismiss = {};
  }
}

void ToastPop::FadeIn() {
  engine::Engine* engine = GetEngine();
  // Dropping the old timer gives the new notice its full stay and not just the rest of the last
  // one's.
  if (runDismiss) {
    engine->CancelInvoke(runDismiss);
    runDismiss = {};
  }
  engine::TweenLibrary& tweens = engine->Tweens();
  if (engine::CanvasGroup* group = Group()) {
    // A fade-out still running would pull alpha down against the new fade and deactivate the node
    // at its end.
    tweens.Kill(group);
    group->blocksRaycasts = true;
    group->alpha = 0.0f;
    tweens
        .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f,
                 FADE_DURATION)
        .SetTimeMode(TimeMode::Real);
  }
  if (engine::RectTransform* rt = rtAlert.Get()) {
    tweens.Kill(rt);
    rt->anchoredPosition = {0.0f, HIDE_POS_Y};
    tweens.ValueTo(rt, HIDE_POS_Y, SHOW_POS_Y, FADE_DURATION, [rt](float y) { rt->anchoredPosition.y = y; })
        .SetEase(engine::Ease::OutCubic)
        .SetTimeMode(TimeMode::Real);
  }
  engine::Ref<ToastPop> self(this);
  // The stay begins together with the fade-in, not after it, and counts in scaled time while the
  // tweens run in real time.
  runDismiss = engine->Invoke(
      STAY_SECONDS,
      [self] {
        if (ToastPop* toast = self.Get()) {
          toast->runDismiss = {};
          toast->FadeOut();
        }
      },
      TimeMode::Scaled);
}

void ToastPop::FadeOut() {
  engine::CanvasGroup* group = Group();
  // With no group there is nothing to fade, so the node is hidden at once.
  if (!group) {
    GetNode()->SetActive(false);
    return;
  }
  // Presses pass through the toast as soon as it starts to leave.
  group->blocksRaycasts = false;
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  tweens.Kill(group);
  engine::Ref<ToastPop> self(this);
  tweens
      .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 0.0f,
               FADE_DURATION)
      .SetTimeMode(TimeMode::Real)
      .OnComplete([self] {
        ToastPop* toast = self.Get();
        if (!toast) return;
        if (engine::CanvasGroup* g = toast->Group()) g->blocksRaycasts = true;
        toast->GetNode()->SetActive(false);
      });
}
