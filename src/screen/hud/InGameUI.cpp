/*
 * Drives the battle HUD: stage texts, buttons, red dots, gauges, guide pointers and the click
 * handlers behind them. Other code reaches the HUD through static accessors that return null or do
 * nothing while no instance exists. Which buttons show depends mostly on the current guide
 * mission, and red dots depend on which buttons show, so SettingBtnGuide must run before
 * UpdateRedDot. SetWaveInfo lays out the top banner for the battle mode, while Update refreshes
 * the values that change during a battle. Clicks pass to the battle, the popups or the saved data,
 * then bring the affected nodes up to date.
 */
#include "screen/hud/InGameUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Format.h"
#include "base/Log.h"
#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/GuideMissionType.h"
#include "data/QuestID.h"
#include "data/QuestManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/Util.h"
#include "data/eDataType.h"
#include "data/records/AchievementData.h"
#include "data/records/MissionData.h"
#include "data/records/QuestData.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/MissionMetaData.h"
#include "data/spec/StageMetaData.h"
#include "engine/Engine.h"
#include "engine/LayoutRebuilder.h"
#include "engine/TweenLibrary.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/guide/GuideMissionUI.h"
#include "screen/hud/InGameReward.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AdMediationManager.h"
#include "server/NetworkManager.h"

namespace {

using engine::Node;

// The type of the current guide mission's row (0 without one).
int32_t GuideType() {
  // The user, the mission and its table row can each be absent. The resulting 0 fails every
  // threshold in SettingBtnGuide, so the buttons tied to guide progress stay hidden.
  const UserData* user = DataManager::User();
  if (user == nullptr || !user->guideMission || user->guideMission->MetaData() == nullptr) return 0;
  return static_cast<int32_t>(user->guideMission->MetaData()->type);
}

int32_t GuideId() {
  // This is the mission's id, which SetWaveInfo compares; SettingBtnGuide and UpdateLimitProduct
  // compare the row's type instead.
  const UserData* user = DataManager::User();
  return user != nullptr && user->guideMission ? user->guideMission->id : 0;
}

// Reads the node's own active flag, so a button counts as shown even if a parent is hidden.
bool Shown(const engine::Ref<Node>& node) { return node && node->activeSelf(); }

void Click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

}  // namespace

engine::Node* InGameUI::BossAppear() {
  const InGameUI* hud = Instance();
  return hud && hud->rtBossAppear ? hud->rtBossAppear->GetNode() : nullptr;
}

engine::Node* InGameUI::EffectPanel() {
  const InGameUI* hud = Instance();
  return hud ? hud->trEffectPanel.Get() : nullptr;
}

InGameReward* InGameUI::RewardList() {
  const InGameUI* hud = Instance();
  return hud ? hud->rewardList.Get() : nullptr;
}

// Without a HUD or a reward list the line is simply not shown; nothing is kept for later.
void InGameUI::AddFloatingReward(const RewardData& data) {
  if (InGameReward* list = RewardList()) list->AddReward(data);
}

void InGameUI::ClearFloatingRewards() {
  if (InGameReward* list = RewardList()) list->Clear();
}

GuideMissionUI* InGameUI::GuideMission() {
  const InGameUI* hud = Instance();
  return hud ? hud->guideMissionUI.Get() : nullptr;
}

bool InGameUI::IsGuiding() {
  const InGameUI* hud = Instance();
  return hud && hud->Guiding();
}

bool InGameUI::Guiding() const {
  const GuideMissionUI* bar = guideMissionUI.Get();
  return bar != nullptr && bar->IsGuiding();
}

// The dimmer stays off until ShowHideGameDimmed turns its node on for a fade.
void InGameUI::Start() {
  if (engine::CanvasGroup* group = cgGameDimmed.Get()) group->GetNode()->SetActive(false);
}

// The buttons are set before the red dots, because UpdateRedDot lights a dot only where its button
// is active. The boss banner is moved to its parked position along x; its y is left as laid out.
void InGameUI::Init() {
  if (engine::RectTransform* banner = rtBossAppear.Get()) banner->anchoredPosition.x = BOSS_APPEAR_PARKED_X;
  ApplyTimeScale();
  ScreenKit::SetActive(goSkillBg.Get(), false);
  if (GuideMissionUI* bar = guideMissionUI.Get()) bar->Init();
  ScreenKit::SetActive(goTimeRemain.Get(), false);
  SettingBtnGuide();
  UpdateRedDot();
  UpdateContinueBossUI();
  UpdateContinueMissionUI();
}

// Brings the engine clock and the speed mark in line with the user's saved scale, or with 1 when
// there is no user. The exact float comparison holds because OnClickSpeed stores exactly 1.0f or
// 2.0f.
void InGameUI::ApplyTimeScale() {
  const UserData* user = DataManager::User();
  const float scale = user != nullptr ? user->timescale : 1.0f;
  ScreenKit::SetActive(goSpeed.Get(), scale == 1.0f);
  GetEngine()->GetClock().SetTimeScale(scale);
}

// The flag is about the intro, so true hides these HUD parts and false brings them back. It sets
// them active without looking at their earlier state.
void InGameUI::SetIntroMode(bool isShow) {
  if (rtStageInfo) ScreenKit::SetActive(rtStageInfo->GetNode(), !isShow);
  if (rtBossAppear) ScreenKit::SetActive(rtBossAppear->GetNode(), !isShow);
  ScreenKit::SetActive(goBoostItemState.Get(), !isShow);
  if (guideMissionUI) ScreenKit::SetActive(guideMissionUI->GetNode(), !isShow);
  ScreenKit::SetActive(goCoinBonus.Get(), !isShow);
  for (const auto& r : listIntroHidden) ScreenKit::SetActive(r.Get(), !isShow);
}

// Buttons open up as the guide mission's type number rises, and the mix of >= and > matters. At
// type 10014 the attendance button can already show, while the 30-day attendance, boost, time
// event and ranking buttons wait for a higher type. At 10013 the achievement button shows but the
// attendance button does not.
void InGameUI::SettingBtnGuide() {
  const int32_t t = GuideType();
  const BattleController* battle = InGameManager::Battle();
  const TimeData* time = DataManager::Time();
  // The boss can be entered only from a normal stage, so this button also needs a running battle
  // in Stage mode that is not already at its boss.
  ScreenKit::SetActive(goEnterBossButton.Get(), t >= 10007 && battle != nullptr && !battle->isBoss &&
                                                    InGameManager::BattleMode() == eBattleMode::Stage);
  ScreenKit::SetActive(goAttendanceButton.Get(), t >= 10014 && time != nullptr && time->attDay < 7);
  ScreenKit::SetActive(goAttendance30Button.Get(), t > 10014);
  ScreenKit::SetActive(goAchieveButton.Get(), t > 10012);
  ScreenKit::SetActive(goBoostButton.Get(), t > 10014);
  ScreenKit::SetActive(goTimeEventButton.Get(), t > 10014);
  ScreenKit::SetActive(goRankingButton.Get(), t > 10014);
}

// A dot needs both something to collect and a visible button, so a player is not pointed to a
// button the guide has not opened yet. Call this after SettingBtnGuide, or the dots follow the old
// buttons.
void InGameUI::UpdateRedDot() {
  bool achieve = false;
  if (Shown(goAchieveButton)) {
    if (const auto* quests = DataManager::QuestList()) {
      achieve = std::any_of(quests->begin(), quests->end(), [](const QuestData& q) { return q.IsDone() && !q.rewarded; });
    }
    // Quests and achievements share one dot, so the achievement list is searched only if no
    // finished quest is waiting.
    if (const auto* list = DataManager::AchievementList(); !achieve && list) {
      achieve = std::any_of(list->begin(), list->end(), [](const AchievementData& a) { return a.CanClaim(); });
    }
  }
  ScreenKit::SetActive(goAchieveRedDot.Get(), achieve);
  const TimeData* time = DataManager::Time();
  ScreenKit::SetActive(goAttendanceRedDot.Get(), Shown(goAttendanceButton) && time && !time->bAttRewarded);
  ScreenKit::SetActive(goAttendance30RedDot.Get(), Shown(goAttendance30Button) && time && !time->bAtt30Rewarded);
  ScreenKit::SetActive(goTimeEventRedDot.Get(), Shown(goTimeEventButton) && DataManager::CanGetTimeEventReward());
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->UpdateRedDot();
}

void InGameUI::UpdateData() {
  SettingBtnGuide();
  UpdateRedDot();
  UpdateContinueBossUI();
  UpdateContinueMissionUI();
}

// The wide refresh: unlike UpdateData it also covers three lobby tabs, the lobby's top bar and the
// guide bar. The buttons are again set before the red dots.
void InGameUI::RefreshAll() {
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->Refresh(eLobbyTabType::KNIGHTS, true);
    lobby->Refresh(eLobbyTabType::SHOP, false);
    lobby->Refresh(eLobbyTabType::TRAINING, false);
  }
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  SettingBtnGuide();
  if (GuideMissionUI* bar = guideMissionUI.Get()) bar->Refresh();
  UpdateRedDot();
  UpdateContinueBossUI();
  UpdateContinueMissionUI();
}

// The dimmed node marks the option as off, hence the negation.
void InGameUI::UpdateContinueBossUI() {
  ScreenKit::SetActive(goContinueBossCheckDimmed.Get(), !DataManager::IsContinueBoss());
}

void InGameUI::UpdateContinueMissionUI() {
  ScreenKit::SetActive(goContinueMissionCheckDimmed.Get(), !DataManager::IsContinueMission());
}

// Each of these four guide methods sets its pointer from the present mission, so a call made after
// the mission has moved on hides the pointer again.
void InGameUI::GuideMissionClearStage() {
  ScreenKit::SetActive(goGuideBoss.Get(), DataManager::IsGuideMission(static_cast<GuideMissionType>(10007), true));
}
void InGameUI::GuideAttendanceStage() {
  ScreenKit::SetActive(goGuideAttendance.Get(),
                       DataManager::IsGuideMission(static_cast<GuideMissionType>(10014), true));
}
void InGameUI::GuideAchieveStage() {
  ScreenKit::SetActive(goGuideAchieve.Get(), DataManager::IsGuideMission(static_cast<GuideMissionType>(10013), true));
}
void InGameUI::GuideBoostStage() {
  ScreenKit::SetActive(goGuideBoost.Get(), DataManager::IsGuideMission(static_cast<GuideMissionType>(10015), true));
}
void InGameUI::GuideReset() {
  ScreenKit::SetActive(goGuideBoss.Get(), false);
  ScreenKit::SetActive(goGuideAttendance.Get(), false);
  ScreenKit::SetActive(goGuideAchieve.Get(), false);
}

// Levels 0 to 4 are added to the first grade's text id, so level 2 gives PROMOTION_GRADE_1 + 2;
// the five ids must stay consecutive in LanguageID. Anything else, such as the -1 that SetWaveInfo
// passes without a user, gives an empty name.
std::string InGameUI::PromotionName(int32_t classLevel) {
  if (classLevel < 0 || classLevel > 4) return {};
  return ScreenKit::Text(static_cast<LanguageID>(static_cast<int32_t>(LanguageID::PROMOTION_GRADE_1) + classLevel));
}

// Gives the dungeon's name and its stage number, such as the gold dungeon's text followed by 3. A
// type without a case gives an empty string.
std::string InGameUI::DungeonName() {
  const DungeonMetaData& row = InGameManager::DungeonData().data;
  LanguageID id{};
  switch (row.type) {
    case eDungeonType::GOLD: id = LanguageID::DUNGEON_GOLD; break;
    case eDungeonType::EXP: id = LanguageID::DUNGEON_EXP; break;
    case eDungeonType::ORE: id = LanguageID::DUNGEON_ORE; break;
    default: return {};
  }
  return ScreenKit::Text(id) + " " + std::to_string(row.stage_id);
}

// Sets the banner's texts, icons and buttons for the present battle mode. An empty bossName means
// an ordinary wave. Nodes keep their state between calls, so each mode sets both what it shows and
// what it hides.
void InGameUI::SetWaveInfo(const std::string& bossName) {
  const eBattleMode mode = InGameManager::BattleMode();
  const UserData* user = DataManager::User();
  const SpecDataManager* spec = SpecDataManager::Instance();
  const bool boss = !bossName.empty();
  // With a boss, its name replaces the stage name, so this must run after the mode has written
  // textStageName. Without one, the stage name stays and the wave text is emptied.
  auto bossLine = [&] {
    if (boss) {
      ScreenKit::SetText(textStageName.Get(), bossName);
    } else if (textWaveInfo) {
      textWaveInfo->text.clear();
    }
  };
  // The part shared by the modes other than Stage: the time gauge, boss icon and give-up button
  // are on, and the stage boss buttons are off. Only the continue-mission button differs, shown
  // for missions alone.
  auto commonTail = [&](bool mission) {
    ScreenKit::SetActive(goSkillBg.Get(), false);
    ScreenKit::SetActive(goEnterBossButton.Get(), false);
    ScreenKit::SetActive(goContinueBossButton.Get(), false);
    ScreenKit::SetActive(goTimeRemain.Get(), true);
    ScreenKit::SetActive(goTimeIcon.Get(), true);
    ScreenKit::SetActive(goBossIcon.Get(), true);
    ScreenKit::SetActive(goChestIcon.Get(), false);
    ScreenKit::SetActive(goGiveUpButton.Get(), true);
    ScreenKit::SetActive(goContinueMissionButton.Get(), mission);
  };
  switch (mode) {
    case eBattleMode::Stage: {
      const int32_t stage = user ? user->stage : 0;
      ScreenKit::SetText(textStageInfo.Get(), ScreenKit::Text(LanguageID::COMMON_STAGE) + " " + std::to_string(stage));
      const StageMetaData* row = spec ? spec->GetStageMetaData(stage) : nullptr;
      // A stage without a table row is logged and gets an empty name; the rest of the banner is
      // still set.
      if (row == nullptr) base::Log::Warning("InGameUI: stage " + std::to_string(stage) + " has no row");
      ScreenKit::SetText(textStageName.Get(), row ? row->GetName() : std::string());
      bossLine();
      ScreenKit::SetActive(goSkillBg.Get(), false);
      ScreenKit::SetActive(goContinueMissionButton.Get(), false);
      // Outside the boss fight the enter button and chest icon show; during it they give way to
      // the timer, the boss icon and the give-up button. The enter button needs a guide id of
      // 10007 or more, the continue button one of 10015 or more.
      ScreenKit::SetActive(goEnterBossButton.Get(), !boss && GuideId() > 10006);
      ScreenKit::SetActive(goTimeRemain.Get(), boss);
      ScreenKit::SetActive(goTimeIcon.Get(), boss);
      ScreenKit::SetActive(goBossIcon.Get(), boss);
      ScreenKit::SetActive(goChestIcon.Get(), !boss);
      ScreenKit::SetActive(goContinueBossButton.Get(), boss && GuideId() > 10014);
      ScreenKit::SetActive(goGiveUpButton.Get(), boss);
      break;
    }
    case eBattleMode::Mission: {
      const MissionData* mission = DataManager::GetMissionData();
      const int32_t stageId = mission ? mission->stageId : 0;
      // Progress counts finished steps from 0, so progress 2 on stage 5 reads "5 - 3". Without
      // mission data the line reads "0 - 1".
      const int32_t step = mission ? mission->progress + 1 : 1;
      ScreenKit::SetText(textStageInfo.Get(), ScreenKit::Text(LanguageID::COMMON_MISSION) + " " +
                                                  std::to_string(stageId) + " - " + std::to_string(step));
      const MissionMetaData* row = mission ? mission->MetaData() : nullptr;
      ScreenKit::SetText(textStageName.Get(), row ? row->GetName() : std::string());
      bossLine();
      commonTail(true);
      break;
    }
    case eBattleMode::Promotion:
      ScreenKit::SetText(textStageInfo.Get(), LanguageID::DUNGEON_PROMOTION_TITLE);
      ScreenKit::SetText(textStageName.Get(), PromotionName(user ? user->classLevel : -1));
      bossLine();
      commonTail(false);
      break;
    case eBattleMode::Dungeon:
      // A dungeon has only its name, so the stage line is cleared of the text from the mode
      // before. bossName is not used here.
      ScreenKit::SetText(textStageInfo.Get(), std::string());
      ScreenKit::SetText(textStageName.Get(), DungeonName());
      commonTail(false);
      break;
    case eBattleMode::Bandit: {
      const BattleController* battle = InGameManager::Battle();
      // Only the medal count is written here; the line above it, textStageInfo, is filled by
      // Update with the time.
      ScreenKit::SetText(textStageName.Get(), base::Format(ScreenKit::Text(LanguageID::COMMON_BANDIT_INGAME_MEDAL_INFO),
                                                           battle ? battle->medalCount : 0));
      commonTail(false);
      break;
    }
    default:
      // An unknown mode leaves the banner as it is, and the layout call below is skipped too.
      return;
  }
  // The banner's width follows the new texts once they are laid out.
  Invoke(STAGE_INFO_REBUILD_DELAY, [this] {
    // The banner is looked up when the delayed call runs, since it may be gone by then.
    if (engine::RectTransform* banner = rtStageInfo.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(banner);
  });
}

// The order of the early returns matters: the bandit time is still written after the battle has
// ended, while the gauges and the limited offer stand still from then on.
void InGameUI::Update() {
  BattleController* battle = InGameManager::Battle();
  if (battle == nullptr) return;
  if (InGameManager::BattleMode() == eBattleMode::Bandit) {
    ScreenKit::SetText(textStageInfo.Get(), base::Format(ScreenKit::Text(LanguageID::MSG_BANDIT_EXIT_TIME_INFO),
                                                         InGameManager::BanditClearTime()));
  }
  if (battle->battleState == eBattleState::End) return;
  if (engine::RectTransform* gauge = rtEnemyGauge.Get()) {
    // The rate is clamped so the bar cannot turn negative or outgrow its frame; a rate of 0.4
    // gives 0.4 of GAUGE_WIDTH.
    gauge->sizeDelta.x = std::clamp(battle->GetEnemyHpRate(), 0.0f, 1.0f) * GAUGE_WIDTH;
  }
  if (engine::RectTransform* gauge = rtTimeRemain.Get()) {
    // ClearTimeRate grows as time is used up, so the bar shows the rest: 0.25 used leaves a bar of
    // 0.75 of the width.
    gauge->sizeDelta.x = std::clamp(1.0f - battle->ClearTimeRate(), 0.0f, 1.0f) * GAUGE_WIDTH;
  }
  UpdateLimitProduct();
}

// Finds the unclaimed pack that ends soonest. With now at 50 and packs ending at 40 and 100, the
// first has expired, so the button counts down 50 seconds. Infinity stands for no pack found and
// hides the button.
void InGameUI::UpdateLimitProduct() {
  const TimeData* time = DataManager::Time();
  const double now = NetworkManager::NowSeconds();
  double earliest = std::numeric_limits<double>::infinity();
  if (time != nullptr) {
    for (const TimePackage& pack : time->listEquipEventPack) {
      if (!pack.rewarded && pack.endTime > now) earliest = std::min(earliest, pack.endTime);
    }
  }
  if (!std::isfinite(earliest)) {
    ScreenKit::SetActive(goLimitProductButton.Get(), false);
    return;
  }
  if (textLimitProductTime) textLimitProductTime->text = Util::GetLeftTimeString(static_cast<int64_t>(earliest - now));
  // An open pack is not enough: the button also waits until the guide mission's type has passed
  // 10014.
  ScreenKit::SetActive(goLimitProductButton.Get(), GuideType() > 10014);
}

// isShow speaks of the game, not of the dimmer: true fades the cover from 1 to 0 and reveals the
// game, false fades it from 0 to 1 and plays the scene change sound.
void InGameUI::ShowHideGameDimmed(bool isShow, float duration) {
  engine::CanvasGroup* group = cgGameDimmed.Get();
  if (group == nullptr) return;
  group->GetNode()->SetActive(true);
  engine::TweenLibrary& tweens = GetEngine()->Tweens();
  // An older fade would keep writing the same alpha, so it is stopped before the start value is
  // set.
  tweens.Kill(group);
  group->alpha = isShow ? 1.0f : 0.0f;
  engine::Tween tween = tweens.AlphaTo(
      group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, isShow ? 0.0f : 1.0f,
      duration);
  // Real time keeps the fade at the given duration even when the game runs at double speed.
  tween.SetTimeMode(engine::TimeMode::Real);
  if (isShow) {
    engine::Ref<Node> node(group->GetNode());
    tween.OnComplete([node] {
      // Once the cover is clear its node is switched off. The fade to dark has no such step, so
      // the cover stays up until the next call.
      if (Node* n = node.Get()) n->SetActive(false);
    });
  } else if (SoundManager* sound = SoundManager::Instance()) {
    sound->PlaySFX(eSoundID::sfx_scene_change);
  }
}

void InGameUI::ShowHideBossInfo(bool isShow) { ScreenKit::SetActive(goBossInfo.Get(), isShow); }
void InGameUI::ShowHideSkillBg(bool isShow) { ScreenKit::SetActive(goSkillBg.Get(), isShow); }

void InGameUI::OnClickSpeed() {
  UserData* user = DataManager::User();
  if (user == nullptr) return;
  // Switches between 1 and 2; any other stored value goes back to 1. The clock is updated from the
  // new value before it is saved.
  user->timescale = user->timescale == 1.0f ? 2.0f : 1.0f;
  ApplyTimeScale();
  if (DataManager* dm = DataManager::Instance()) dm->SaveData(eDataType::User | eDataType::Time);
  Click();
}

void InGameUI::OnClickCoinDouble() {
  Click();
  // While the bonus is running no further ad is offered, only a short notice that it is active.
  if (DataManager::CanDoubleCoin()) {
    ToastPop::Show(LanguageID::COIN_DOUBLE_ACTIVE);
    return;
  }
  PopupManager::Show(ePopupType::Common);
  // The popup has to be shown first and is then fetched to be filled; if it can't be had, nothing
  // more is done.
  PopupCommon* popup = PopupManager::GetPopup<PopupCommon>();
  if (popup == nullptr) return;
  const std::string message =
      base::Format(ScreenKit::Text(LanguageID::COIN_DOUBLE_DESC), DataManager::COIN_DOUBLE_TIME / 60.0f);
  engine::Ref<InGameUI> self(this);
  popup->SetData(ScreenKit::Text(LanguageID::COIN_DOUBLE_TITLE), message, ScreenKit::Text(LanguageID::COIN_DOUBLE_WATCH_AD),
                 ScreenKit::Text(LanguageID::COMMON_CANCEL),
                 [self] {
                   // Ad-free grants at once; else the rewarded ad, granting only when watched.
                   AdMediationManager::PlayRewardFor([self] {
                     // The answer can come long after the click, so the HUD is held by a Ref and
                     // checked again here.
                     if (InGameUI* hud = self.Get()) hud->StartCoinDouble();
                   });
                 },
                 nullptr, true);
}

// The time is added before the save so that the saved data includes it; then one watched ad is
// reported to the quests.
void InGameUI::StartCoinDouble() {
  DataManager* dm = DataManager::Instance();
  if (dm == nullptr) return;
  dm->AddCoinDoubleTime();
  dm->SaveData(eDataType::All);
  if (QuestManager* quest = QuestManager::Instance()) quest->ReportQuest(QuestID::WATCH_AD, 1, false, true);
}

void InGameUI::OpenPopup(int32_t type) {
  PopupManager::Show(static_cast<ePopupType>(type));
  Click();
}

void InGameUI::OnClickRebirth() { OpenPopup(static_cast<int32_t>(ePopupType::Rebirth)); }
void InGameUI::OnClickSevenDayEvent() {
  OpenPopup(static_cast<int32_t>(ePopupType::SevenDayEvent));
  // The pointer has done its work once the player opens the popup, so it is hidden at once; the
  // quest, achievement, boost and boss clicks do the same.
  ScreenKit::SetActive(goGuideAttendance.Get(), false);
}
void InGameUI::OnClickAttendance() { OpenPopup(static_cast<int32_t>(ePopupType::Attendance)); }
void InGameUI::OnClickQuest() {
  OpenPopup(static_cast<int32_t>(ePopupType::Quest));
  ScreenKit::SetActive(goGuideAchieve.Get(), false);
}
void InGameUI::OnClickAchievement() {
  // Achievements share the popup with quests, so both handlers open ePopupType::Quest and clear
  // the same pointer.
  OpenPopup(static_cast<int32_t>(ePopupType::Quest));
  ScreenKit::SetActive(goGuideAchieve.Get(), false);
}
void InGameUI::OnClickBoost() {
  OpenPopup(static_cast<int32_t>(ePopupType::Boost));
  ScreenKit::SetActive(goGuideBoost.Get(), false);
}
void InGameUI::OnClickTimeEvent() { OpenPopup(static_cast<int32_t>(ePopupType::TimeEvent)); }
void InGameUI::OnClickRanking() { OpenPopup(static_cast<int32_t>(ePopupType::Ranking)); }
void InGameUI::OnClickLimitProduct() { OpenPopup(static_cast<int32_t>(ePopupType::LimitPack)); }

void InGameUI::OnClickEnterBoss() {
  if (BattleController* battle = InGameManager::Battle()) battle->EnterStageBoss();
  Click();
  ScreenKit::SetActive(goGuideBoss.Get(), false);
}

void InGameUI::OnClickGiveUp() {
  if (BattleController* battle = InGameManager::Battle()) battle->GiveUp();
  // Both buttons go at once, without waiting for the next SetWaveInfo, so a second tap cannot give
  // up again.
  ScreenKit::SetActive(goContinueBossButton.Get(), false);
  ScreenKit::SetActive(goGiveUpButton.Get(), false);
  Click();
}

void InGameUI::OnClickContinueBoss() {
  if (DataManager* dm = DataManager::Instance()) dm->SetContinueBossToggle();
  // The mark is read back from DataManager, so the toggle must come first or the old state would
  // be drawn.
  UpdateContinueBossUI();
  Click();
}

void InGameUI::OnClickContinueMission() {
  if (DataManager* dm = DataManager::Instance()) dm->SetContinueMissionToggle();
  UpdateContinueMissionUI();
  Click();
}

// After the HUD is cloned, its references are mapped so the copy uses its own nodes. A new Ref
// field has to be added to one of these lists, or it is left out of the mapping.
void InGameUI::RemapRefs(const engine::CloneMap& map) {
  for (engine::Ref<engine::Text>* r :
       {&textStageInfo, &textStageName, &textWaveInfo, &textCoinDoubleRemainTime, &textLimitProductTime}) {
    map.Remap(*r);
  }
  for (engine::Ref<Node>* r :
       {&goSkillBg, &goSpeed, &goCoinDoubleDimmed, &goEnterBossButton, &goTimeRemain, &goBossIcon, &goChestIcon,
        &goTimeIcon, &trEffectPanel, &goGuideBoss, &goAttendanceButton, &goAttendance30Button, &goAchieveButton,
        &goTimeEventButton, &goRankingButton, &goLimitProductButton, &goGuideAttendance, &goGuideAchieve,
        &goContinueBossButton, &goGiveUpButton, &goContinueBossCheckDimmed, &goBossInfo, &goBoostButton,
        &goGuideBoost, &goContinueMissionButton, &goContinueMissionCheckDimmed, &goBoostItemState, &goCoinBonus,
        &goAchieveRedDot, &goAttendanceRedDot, &goAttendance30RedDot, &goTimeEventRedDot}) {
    map.Remap(*r);
  }
  for (engine::Ref<engine::RectTransform>* r : {&rtStageInfo, &rtBossAppear, &rtEnemyGauge, &rtTimeRemain}) {
    map.Remap(*r);
  }
  for (auto& r : listIntroHidden) map.Remap(r);
  map.Remap(guideMissionUI);
  map.Remap(rewardList);
  map.Remap(cgGameDimmed);
}
