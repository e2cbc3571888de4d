/*
 * Draws the current guide mission on the HUD bar, starts its guidance or navigation, and pays it
 * out. The mission lives in the user record and is looked up again by each method, while SetData
 * turns its state into texts, a reward cell and one visible button. Mission updates and payouts
 * both come back through Refresh, so the bar follows the record. Which button is active also
 * carries meaning: Init and GetReward read the Guide button to decide whether to start guiding.
 */
#include "screen/guide/GuideMissionUI.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/Format.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/Preference.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/eDataType.h"
#include "data/records/RewardData.h"
#include "data/records/UserData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "popups/PopupManager.h"
#include "popups/PopupReward.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/cards/RewardUI.h"
#include "screen/guide/GuideToastPop.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AnalyticsManager.h"
#include "server/AttributionManager.h"
#include "ui_toolkit/STweenPositionX.h"

namespace {

// Points into the optional held by the user record, so writes through it change the record itself.
// Fetch it again after the chain moves on instead of keeping an older pointer.
GuideMissionData* Current() {
  UserData* user = DataManager::User();
  return user != nullptr && user->guideMission ? &*user->guideMission : nullptr;
}

// The title keeps to its rect's width: from its full size down to a smallest readable one.
void FitTitle(engine::Text* title) {
  auto* rt = title ? engine::RectTransform::Of(title->GetNode()) : nullptr;
  if (rt == nullptr) return;
  // Starting from full size each time lets a title that was shrunk for a long name grow back for a
  // short one. From 20 down to 12 the loop takes at most 8 steps, and a title still too wide at 12
  // stays at 12.
  title->fontSize = GuideMissionUI::TITLE_FONT_SIZE;
  while (title->fontSize > GuideMissionUI::TITLE_MIN_FONT_SIZE && title->preferredWidth() > rt->sizeDelta.x) {
    title->fontSize -= 1.0f;
  }
}

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// The save categories a granted reward changes, beyond the user record.
int32_t SaveMaskOf(eRewardType type) {
  switch (type) {
    case eRewardType::HERO: return static_cast<int32_t>(eDataType::Hero);
    // A new item may open a limited offer (kept in the time record).
    case eRewardType::EQUIP: return eDataType::Equip | eDataType::Time;
    case eRewardType::BOOK: return static_cast<int32_t>(eDataType::Book);
    default: return 0;
  }
}

}  // namespace

void GuideMissionUI::Start() {
  if (MissionManager* mission = MissionManager::Instance()) {
    // The callback holds a Ref and resolves it on each call, so an update that arrives without a
    // live bar does nothing.
    engine::Ref<GuideMissionUI> self(this);
    missionUpdated = mission->OnMissionUpdated.Subscribe([self] {
      if (GuideMissionUI* bar = self.Get()) bar->Refresh();
    });
  }
}

void GuideMissionUI::OnDestroy() { missionUpdated.Reset(); }

void GuideMissionUI::Init() {
  SetData();
  // SetData has just set the buttons, so an active Guide button means an unfinished mission of a
  // tutorial type, and its guidance starts without a tap.
  if (guideBtnobj && guideBtnobj->activeSelf()) ShowGuide();
}

void GuideMissionUI::Refresh() {
  SetData();
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->CheckLockTab();
}

void GuideMissionUI::SetData() {
  // During the intro battle the bar is left exactly as it was, neither redrawn nor hidden.
  if (InGameManager::BattleMode() == eBattleMode::Intro) return;
  const GuideMissionData* mission = Current();
  const GuideMissionMetaData* row = mission ? mission->MetaData() : nullptr;
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (row == nullptr || spec == nullptr) {
    ScreenKit::SetActive(goBar.Get(), false);
    return;
  }
  const bool done = mission->c >= row->value;
  int32_t last = row->id;
  // The highest id in the spec marks the end of the chain. Once that mission reaches its goal the
  // bar is hidden instead of offering Get.
  for (const GuideMissionMetaData& r : spec->GuideMission()) last = std::max(last, r.id);
  if (done && row->id == last) {
    ScreenKit::SetActive(goBar.Get(), false);
    return;
  }
  ScreenKit::SetActive(goBar.Get(), true);
  ScreenKit::SetText(titleText.Get(), row->GetName() + "(" + std::to_string(mission->c) + "/" +
                                          std::to_string(row->value) + ")");
  // Fitting measures the text, so it has to follow the SetText above.
  FitTitle(titleText.Get());
  ScreenKit::SetText(descText.Get(), base::Format(row->GetDesc(), row->value));
  if (RewardUI* cell = rewardUI.Get()) {
    const RewardData reward(row->reward_type, row->reward_key, row->reward_count);
    cell->SetData(&reward);
  }
  const int32_t type = static_cast<int32_t>(row->type);
  // Read before the buttons are switched: comparing it with done below reports the event only when
  // Get newly appears, not on each redraw of a finished mission.
  const bool wasGet = getBtnobj && getBtnobj->activeSelf();
  // Exactly one of the three buttons is on. Unfinished type 10016 gives Guide, unfinished 10017
  // gives Move, and any finished type gives Get.
  ScreenKit::SetActive(guideBtnobj.Get(), !done && type < FIRST_MOVE_TYPE);
  ScreenKit::SetActive(moveBtnObj.Get(), !done && type >= FIRST_MOVE_TYPE);
  ScreenKit::SetActive(getBtnobj.Get(), done);
  ScreenKit::SetActive(onFxObj.Get(), done);
  if (!wasGet && done) DataManager::ReportQuilEvent();
}

void GuideMissionUI::ShowGuide() {
  const GuideMissionData* mission = Current();
  const GuideMissionMetaData* row = mission ? mission->MetaData() : nullptr;
  if (row == nullptr || static_cast<int32_t>(row->type) >= FIRST_MOVE_TYPE) return;
  // The arrow is hidden only on the first call for a mission; GetReward clears the flag for the
  // next one. The guide itself is requested on every call.
  if (!isGuiding) {
    isGuiding = true;
    ScreenKit::SetActive(arrowGuideObj.Get(), false);
  }
  if (MissionManager* manager = MissionManager::Instance()) manager->ShowMissionGuide();
}

void GuideMissionUI::GetGuideReward() {
  GetReward();
  GuideToastPop::Hide();
}

void GuideMissionUI::OnClickGet() {
  Click();
  const GuideMissionData* mission = Current();
  // GetReward checks IsDone again because the guide toast reaches it through GetGuideReward,
  // without passing here.
  if (mission != nullptr && mission->IsDone()) GetReward();
}

void GuideMissionUI::OnClickGuide() {
  ShowGuide();
  Click();
}

void GuideMissionUI::OnClickBody() {
  Click();
  if (isShowing) {
    Hide();
  } else {
    Show();
  }
}

void GuideMissionUI::OnClickMove() { MoveGuideMissionMenu(); }

void GuideMissionUI::GetReward() {
  GuideMissionData* mission = Current();
  const GuideMissionMetaData* row = mission ? mission->MetaData() : nullptr;
  const RewardUI* cell = rewardUI.Get();
  // The payout is taken from the reward cell that SetData filled, so without a cell or its data
  // nothing is paid and the chain stays where it is.
  if (row == nullptr || cell == nullptr || cell->Data() == nullptr || !mission->IsDone()) return;
  // Copied while the mission is still the current one; the review check and the analytics event
  // both refer to the mission being paid.
  const int32_t paidId = mission->id;
  const SpecDataManager* spec = SpecDataManager::Instance();
  const GuideMissionMetaData* review = spec ? spec->GetGuideMissionStateData(eGuideMissionState::SHOW_REVIEW) : nullptr;
  // The saved preference keeps the review popup to a single request, even if this mission is paid
  // again later.
  if (review != nullptr && review->id == paidId && !Preference::LoadPreference(Pref::REQUEST_REVIEW, false)) {
    PopupManager::Show(ePopupType::Review);
    Preference::SavePreference(Pref::REQUEST_REVIEW, true);
  }
  // 10016 is the last type below FIRST_MOVE_TYPE, so paying it ends the tutorial part of the
  // chain.
  if (static_cast<int32_t>(row->type) == 10016) AttributionManager::ReportTutorialComplete();
  AnalyticsManager::LogGuideMissionEvent(paidId);

  // A copy of the cell's reward: Refresh at the end writes the next mission's reward into the same
  // cell.
  std::vector<RewardData> list{*cell->Data()};
  PopupManager::Show(ePopupType::Reward);
  if (PopupReward* popup = PopupManager::GetPopup<PopupReward>()) popup->SetData(list, eRewardLocation::NONE);

  // The chain moves on first, so that the save that carries the reward also carries the next
  // mission: a kill at any point after this cannot pay the same mission again.
  isGuiding = false;
  if (MissionManager* manager = MissionManager::Instance()) manager->ChangeToNextMission();
  int32_t mask = static_cast<int32_t>(eDataType::User);
  for (const RewardData& reward : list) mask |= SaveMaskOf(reward.type);
  if (RewardManager* rewards = RewardManager::Instance()) rewards->SaveRewards(list);
  // The mask must be complete and the rewards applied before this call, since it is the one save
  // here that covers both the reward and the moved chain.
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(mask);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();

  const GuideMissionData* next = Current();
  // After a payout that leads to an early mission the lobby tabs and these popups are closed: next
  // id 10014 closes them, 10015 leaves them open.
  if (next != nullptr && next->id <= 10014) {
    if (LobbyUI* lobby = LobbyUI::Instance()) lobby->HideAllTab();
    PopupManager::Hide(ePopupType::EquipInfo);
    PopupManager::Hide(ePopupType::Quest);
    PopupManager::Hide(ePopupType::SevenDayEvent);
  }
  Refresh();
  // The buttons now describe the next mission, so a tutorial mission begins guiding at once.
  if (guideBtnobj && guideBtnobj->activeSelf()) ShowGuide();
}

void GuideMissionUI::Show() {
  if (isShowing) return;
  if (STweenPositionX* tween = tweenPosX.Get()) tween->Begin(HIDE_POS_X, 0.0f, STweenPositionX::EasingType::LinearEasing);
  isShowing = true;
}

void GuideMissionUI::Hide() {
  const GuideMissionData* mission = Current();
  // While the mission's id is below 10017 the bar refuses to slide away. isShowing stays true, so
  // the next tap on the body tries Hide again.
  if (mission == nullptr || mission->id < FIRST_MOVE_TYPE) return;
  if (STweenPositionX* tween = tweenPosX.Get()) tween->Begin(0.0f, HIDE_POS_X, STweenPositionX::EasingType::LinearEasing);
  isShowing = false;
}

void GuideMissionUI::MoveGuideMissionMenu() {
  const GuideMissionData* mission = Current();
  const GuideMissionMetaData* row = mission ? mission->MetaData() : nullptr;
  LobbyUI* lobby = LobbyUI::Instance();
  if (row == nullptr || lobby == nullptr) return;
  struct Target {
    eLobbyTabType tab;
    int32_t subTab;  // -1: the tab only
  };
  // Stays empty for types that open no tab, such as 10024, which only shows a toast, and for types
  // without a case; the lobby is then left alone.
  std::optional<Target> target;
  switch (static_cast<int32_t>(row->type)) {
    case 10017:
    case 10018:
    case 10019: target = Target{eLobbyTabType::TRAINING, 0}; break;
    case 10020: target = Target{eLobbyTabType::SUMMON, 0}; break;
    case 10021:
    case 10022: target = Target{eLobbyTabType::SUMMON, 1}; break;
    case 10023:
    case 10041: target = Target{eLobbyTabType::DUNGEON, 0}; break;
    case 10024: ToastPop::Show(LanguageID::MSG_GUIDE_CLEAR_STAGE); break;
    case 10025: target = Target{eLobbyTabType::EQUIP, 0}; break;
    case 10026: target = Target{eLobbyTabType::EQUIP, 1}; break;
    case 10027:
    case 10028: target = Target{eLobbyTabType::TRAINING, 1}; break;
    case 10035: target = Target{eLobbyTabType::TRAINING, 2}; break;
    case 10036:
    case 10037:
    case 10038: target = Target{eLobbyTabType::DUNGEON, 1}; break;
    case 10039:
    case 10040: target = Target{eLobbyTabType::KNIGHTS, -1}; break;
    default: break;
  }
  if (target) lobby->GotoSubTab(target->tab, target->subTab);
}

// A new Ref field needs its own entry here. The subscription is not listed because Start makes one
// for each instance.
void GuideMissionUI::RemapRefs(const engine::CloneMap& map) {
  map.Remap(goBar);
  map.Remap(titleText);
  map.Remap(descText);
  map.Remap(rewardUI);
  for (engine::Ref<engine::Node>* r : {&guideBtnobj, &getBtnobj, &moveBtnObj, &arrowGuideObj, &goClearSymbol, &onFxObj}) {
    map.Remap(*r);
  }
  map.Remap(tweenPosX);
}
