/*
 * Builds and runs the toast that announces a finished guide mission over an open lobby panel.
 * Mission updates reach Refresh, which fills the texts and calls Show once per completion; Update
 * then counts the time down and gives way to popups and to the HUD's bar. The state rests on three
 * fields: isDoneShow marks a completion already announced, isWaiting a toast held back by a popup,
 * and activeShowTime is -1 whenever no countdown runs. Payment itself is left to GuideMissionUI,
 * which hides the toast afterwards.
 */
#include "screen/guide/GuideToastPop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/RewardData.h"
#include "data/records/UserData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/TweenLibrary.h"
#include "engine/UiBuilder.h"
#include "screen/ScreenKit.h"
#include "screen/cards/RewardUI.h"
#include "screen/guide/GuideMissionUI.h"
#include "screen/hud/InGameUI.h"
#include "popups/PopupManager.h"
#include "screen/lobby/LobbyUI.h"
#include "ui_toolkit/SafeAreaPanel.h"

using engine::Color;
using engine::Node;
using engine::Ref;

namespace {

// Every graphic under `root` except those of the `keep` subtrees stops taking taps.
void PassTapsThrough(Node* root, const std::vector<Node*>& keep) {
  // Recursion stops at a kept node, so a button's own graphic and all its children go on taking
  // taps.
  if (std::find(keep.begin(), keep.end(), root) != keep.end()) return;
  for (engine::Graphic* g : root->GetComponents<engine::Graphic>()) g->raycastTarget = false;
  for (size_t i = 0; i < root->ChildCount(); ++i) PassTapsThrough(root->GetChild(i), keep);
}

bool PopupOnShow() { return PopupManager::StackCount() > 0; }

// The HUD's guide bar is in view unless a lobby panel covers the battle view.
bool GuideBarInView() { return LobbyUI::ActiveTab() == eLobbyTabType::None; }

}  // namespace

GuideToastPop* GuideToastPop::Build(engine::Engine& engine) {
  Node* canvas = engine::UiBuilder::CreateCanvas(engine, "GuideToast", SORTING_ORDER);
  auto* toast = canvas->AddComponent<GuideToastPop>();
  Node* safe = ScreenKit::Fill(canvas, "Safe");
  safe->AddComponent<SafeAreaPanel>();
  // Rises to just above an open lobby panel, over the dimmed battle view, so that nothing of
  // the panel (its sub-tabs, its rows' buttons) lies under it.
  Node* holder = ScreenKit::Anchored(safe, "Holder", {0.5f, 1}, {0, -HOLDER_TOP}, {660, 0});
  Node* alert = ScreenKit::Anchored(holder, "Alert", {0.5f, 0}, {0, HIDE_POS_Y}, {660, 124});
  ScreenKit::Plate(alert, "Edge", {}, {660, 124}, ScreenKit::kEdge);
  ScreenKit::Plate(alert, "Bg", {}, {654, 118}, Color::FromRgba(0x1B2433F4));
  toast->rtAlert = Ref<engine::RectTransform>(engine::RectTransform::Of(alert));
  toast->cgAlert = Ref<engine::CanvasGroup>(alert->AddComponent<engine::CanvasGroup>());
  toast->rewardUI = Ref<RewardUI>(RewardUI::Build(alert, "Reward", {-262, 4}, 84));
  toast->textTitle = Ref<engine::Text>(
      ScreenKit::Label(alert, "Title", {-14, 32}, {380, 34}, 24, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  toast->textDesc = Ref<engine::Text>(
      ScreenKit::Label(alert, "Desc", {-14, -6}, {380, 40}, 19, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  ScreenKit::FitWidth(toast->textTitle.Get(), 14);

  engine::Button* get = ScreenKit::Button(alert, "Get", {252, 8}, {124, 60}, Color::FromRgba(0x2E6B3AFF), "",
                                          LanguageID::COMMON_CLAIM);
  // The handlers go to the toast on the canvas node, not to the alert, which is switched on and
  // off.
  get->onClick.Add([toast] { toast->OnClickGet(); });
  toast->goGetButton = Ref<Node>(get->GetNode());
  toast->goFxGet = Ref<Node>(ScreenKit::Plate(alert, "FxGet", {252, 8}, {136, 72}, Color::FromRgba(0xFFD76A40))->GetNode());
  toast->goFxGet->SetAsFirstSibling();
  engine::Button* close = ScreenKit::Button(alert, "Close", {312, 46}, {36, 36}, Color::FromRgba(0x7A3A22FF),
                                            "icon_close", LanguageID{});
  close->onClick.Add([toast] { toast->OnClickClose(); });

  Node* sliderNode = ScreenKit::Rect(alert, "Time", {-14, -44}, {600, 8});
  sliderNode->AddComponent<engine::Image>()->color = Color::FromRgba(0x0B0D14FF);
  Node* fill = ScreenKit::Fill(sliderNode, "Fill");
  fill->AddComponent<engine::Image>()->color = ScreenKit::kGold;
  auto* slider = sliderNode->AddComponent<engine::Slider>();
  slider->fillRect = Ref<engine::RectTransform>(engine::RectTransform::Of(fill));
  // The slider is only a display for the countdown: it can't be dragged, and its value is set
  // without notifying listeners.
  slider->interactable = false;
  slider->SetValueWithoutNotify(1.0f);
  toast->sliderTime = Ref<engine::Slider>(slider);
  engine::RectTransform::Of(sliderNode)->anchoredPosition = {0, -52};
  // Only the buttons take taps: a tap anywhere else on the toast reaches what lies beneath.
  PassTapsThrough(alert, {get->GetNode(), close->GetNode()});
  // Only the alert is switched off. The canvas node with this component stays active, so updates
  // and mission reports still arrive while nothing is on show.
  alert->SetActive(false);
  return toast;
}

void GuideToastPop::Start() {
  if (MissionManager* mission = MissionManager::Instance()) {
    Ref<GuideToastPop> self(this);
    missionUpdated = mission->OnMissionUpdated.Subscribe([self] {
      if (GuideToastPop* toast = self.Get()) toast->Refresh();
    });
  }
}

void GuideToastPop::OnDestroy() {
  // The subscription is dropped first, then the base class does its own clean-up, which this
  // override would otherwise skip.
  missionUpdated.Reset();
  SceneSingleton::OnDestroy();
}

void GuideToastPop::Show() {
  GuideToastPop* toast = Instance();
  if (toast == nullptr || !toast->rtAlert) return;
  // Over a popup it waits, as a queued popup does, and it comes up when the popups have closed.
  if (PopupOnShow()) {
    // Only the request is remembered; Update calls Show again once the popup stack is empty.
    toast->isWaiting = true;
    return;
  }
  toast->isWaiting = false;
  // The alert is activated before the fade starts, and setting activeShowTime to 0 afterwards is
  // what makes Update count. Calling Show on a visible toast restarts both the fade and the 5
  // seconds.
  toast->rtAlert->GetNode()->SetActive(true);
  toast->FadeIn();
  toast->activeShowTime = 0.0f;
}

void GuideToastPop::Hide() {
  if (GuideToastPop* toast = Instance()) {
    // Clearing the wait as well cancels a toast that has not come up yet; FadeOut alone would
    // return early on an inactive alert.
    toast->isWaiting = false;
    toast->FadeOut();
  }
}

bool GuideToastPop::IsShown() const {
  const Node* alert = rtAlert ? rtAlert->GetNode() : nullptr;
  // FadeOut resets the time before its tween starts, so a toast that is still visible but fading
  // already counts as not shown.
  return alert != nullptr && alert->activeSelf() && activeShowTime > -1.0f;
}

void GuideToastPop::FadeIn() {
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  if (engine::CanvasGroup* group = cgAlert.Get()) {
    // A fade-out still running on this group would keep pulling alpha to 0 and then deactivate the
    // alert, so it is stopped before the new tween starts.
    tweens.Kill(group);
    // FadeOut turns this off and restores it only on completion, so a fade-out cut short needs it
    // restored here.
    group->blocksRaycasts = true;
    group->alpha = 0.0f;
    tweens
        .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f,
                 FADE_DURATION)
        .SetTimeMode(engine::TimeMode::Real);
  }
  if (engine::RectTransform* rt = rtAlert.Get()) {
    tweens.Kill(rt);
    // The slide starts at -50 each time and ends at 50, because FadeOut changes only alpha and
    // leaves the alert where it was.
    rt->anchoredPosition = {0.0f, HIDE_POS_Y};
    tweens.ValueTo(rt, HIDE_POS_Y, SHOW_POS_Y, FADE_DURATION, [rt](float y) { rt->anchoredPosition.y = y; })
        .SetEase(engine::Ease::OutCubic)
        .SetTimeMode(engine::TimeMode::Real);
  }
}

void GuideToastPop::FadeOut() {
  Node* alert = rtAlert ? rtAlert->GetNode() : nullptr;
  if (alert == nullptr || !alert->activeSelf()) return;
  // Stops the countdown at once, so Update doesn't call Hide again on each frame of the fade.
  activeShowTime = -1.0f;
  engine::CanvasGroup* group = cgAlert.Get();
  if (group == nullptr) {
    alert->SetActive(false);
    return;
  }
  // Taps are refused during the fade, so Get can't be pressed on a toast that is already leaving.
  group->blocksRaycasts = false;
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  tweens.Kill(group);
  // The completion runs up to 0.35 s later, so it holds Refs and checks them instead of relying on
  // the raw pointers.
  Ref<Node> node(alert);
  tweens
      .AlphaTo(group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 0.0f,
               FADE_DURATION)
      .SetTimeMode(engine::TimeMode::Real)
      .OnComplete([node, group = Ref<engine::CanvasGroup>(group)] {
        if (engine::CanvasGroup* g = group.Get()) g->blocksRaycasts = true;
        if (Node* n = node.Get()) n->SetActive(false);
      });
}

void GuideToastPop::Update() {
  if (isWaiting && !PopupOnShow()) {
    if (GuideBarInView()) {
      isWaiting = false;  // the bar itself shows the finished mission
    } else {
      // Show sets the time to 0, so the code below goes on with the countdown in this same frame.
      Show();
    }
  }
  if (activeShowTime <= -1.0f) return;
  // A popup opened over it, or the panel closed and the bar shows the same: it steps aside (and
  // comes back when the popup has closed).
  if (PopupOnShow()) {
    // Switched off at once, without a fade, to clear the way for the popup. When the toast returns
    // through Show it gets its full 5 seconds again.
    if (Node* alert = rtAlert ? rtAlert->GetNode() : nullptr) alert->SetActive(false);
    activeShowTime = -1.0f;
    isWaiting = true;
    return;
  }
  if (GuideBarInView()) {
    Hide();
    return;
  }
  // Unscaled time keeps the countdown at real speed whatever the game's time scale.
  activeShowTime += static_cast<float>(GetEngine()->GetClock().UnscaledDeltaTime());
  if (engine::Slider* slider = sliderTime.Get()) {
    // The bar empties as time passes: after 2 of the 5 seconds it stands at 1 - 2/5 = 0.6. The
    // clamp keeps the last step, which may overshoot 5, from going below 0.
    slider->SetValueWithoutNotify(std::clamp(1.0f - activeShowTime / MAX_SHOW_TIME, 0.0f, 1.0f));
  }
  if (activeShowTime >= MAX_SHOW_TIME) {
    activeShowTime = -1.0f;
    Hide();
  }
}

void GuideToastPop::Refresh() {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->CheckLockTab();
  const UserData* user = DataManager::User();
  const GuideMissionData* mission = user != nullptr && user->guideMission ? &*user->guideMission : nullptr;
  const GuideMissionMetaData* row = mission ? mission->MetaData() : nullptr;
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (row == nullptr || spec == nullptr) return;
  const bool done = mission->c >= row->value;
  int32_t last = row->id;
  for (const GuideMissionMetaData& r : spec->GuideMission()) last = std::max(last, r.id);
  // Reaching the goal of the mission with the highest id brings up no toast, just as the HUD bar
  // hides for it.
  if (done && row->id == last) return;
  if (!done) {
    // An unfinished mission re-arms the flag, so its later completion is announced.
    isDoneShow = false;
  } else if (!isDoneShow) {
    // Set even when the HUD bar takes over the announcement, so opening a panel later doesn't
    // bring up a toast for the same completion.
    isDoneShow = true;
    // The contents are written before Show and regardless of whether it has to wait, so a delayed
    // toast needs no further fill.
    ScreenKit::SetText(textTitle.Get(), row->GetName() + "(" + std::to_string(mission->c) + "/" +
                                            std::to_string(row->value) + ")");
    ScreenKit::SetText(textDesc.Get(), base::Format(row->GetDesc(), row->value));
    if (RewardUI* cell = rewardUI.Get()) {
      const RewardData reward(row->reward_type, row->reward_key, row->reward_count);
      cell->SetData(&reward);
    }
    // One element per finished mission: with the battle view in sight the HUD's guide bar
    // shows it; the toast comes up only over an open lobby panel.
    if (GuideBarInView()) {
      isWaiting = false;
    } else {
      Show();
    }
    DataManager::ReportQuilEvent();
  }
  ScreenKit::SetActive(goGetButton.Get(), done);
  ScreenKit::SetActive(goFxGet.Get(), done);
}

void GuideToastPop::OnClickGet() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  const UserData* user = DataManager::User();
  if (user == nullptr || !user->guideMission || !user->guideMission->IsDone()) return;
  // Cleared so that the next mission, if it has already reached its goal, counts as a new
  // completion in the Refresh below.
  isDoneShow = false;
  if (GuideMissionUI* bar = InGameUI::GuideMission()) bar->GetGuideReward();
  ScreenKit::SetActive(goGetButton.Get(), false);
  // Runs after the payout has moved the chain on and hidden the toast, so it judges the next
  // mission and a request made here isn't cancelled by that Hide.
  Refresh();
}

void GuideToastPop::OnClickClose() {
  // Closing pays nothing and leaves isDoneShow set: the toast stays away for this completion, and
  // the reward can still be taken from the HUD bar.
  Hide();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void GuideToastPop::RemapRefs(const engine::CloneMap& map) {
  map.Remap(cgAlert);
  map.Remap(rtAlert);
  map.Remap(textTitle);
  map.Remap(textDesc);
  map.Remap(rewardUI);
  map.Remap(goGetButton);
  map.Remap(goFxGet);
  map.Remap(sliderTime);
}
