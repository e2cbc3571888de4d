#include "screen/hud/InGameUI.h"

#include "screen/hud/InGameReward.h"

// The screen itself is built by the HUD's own work; these are its entry points.

engine::Node* InGameUI::BossAppear() {
  const InGameUI* hud = Instance();
  return hud ? hud->bossAppear : nullptr;
}

engine::Node* InGameUI::EffectPanel() {
  const InGameUI* hud = Instance();
  return hud ? hud->effectPanel : nullptr;
}

InGameReward* InGameUI::RewardList() {
  const InGameUI* hud = Instance();
  return hud ? hud->rewardList : nullptr;
}

void InGameUI::AddFloatingReward(const RewardData& data) {
  if (InGameReward* list = RewardList()) list->AddReward(data);
}

void InGameUI::ClearFloatingRewards() {
  if (InGameReward* list = RewardList()) list->Clear();
}

bool InGameUI::IsGuiding() {
  const InGameUI* hud = Instance();
  return hud && hud->isGuiding;
}

void InGameUI::Init() {}
void InGameUI::SetIntroMode(bool isShow) { (void)isShow; }
void InGameUI::SetWaveInfo(const std::string& bossName) { (void)bossName; }
void InGameUI::ShowHideGameDimmed(bool isShow, float duration) {
  (void)isShow;
  (void)duration;
}
void InGameUI::ShowHideBossInfo(bool isShow) { (void)isShow; }
void InGameUI::ShowHideSkillBg(bool isShow) { (void)isShow; }
void InGameUI::UpdateData() {}
void InGameUI::UpdateRedDot() {}
void InGameUI::RefreshAll() {}
void InGameUI::GuideMissionClearStage() {}
void InGameUI::GuideAttendanceStage() {}
void InGameUI::GuideAchieveStage() {}
void InGameUI::GuideBoostStage() {}
void InGameUI::GuideReset() {}
