#pragma once
// The battle HUD of the game scene: stage and boss banners, dimmers, boost timers, guide markers,
// red dots and the floating reward list. It exists only in the game scene: callers that can run
// elsewhere test `Instance()` (the static accessors answer nullptr or false without one).
#include <string>

#include "data/SceneSingleton.h"

namespace engine {
class Node;
}
class InGameReward;
class RewardData;

class InGameUI : public SceneSingleton<InGameUI> {
  ENGINE_COMPONENT(InGameUI)

 public:
  // The boss-appear banner (a UI rectangle the boss-wave sequence moves), the node under which
  // damage numbers are placed, the floating reward list, and whether the guide-mission bar is
  // guiding the player.
  static engine::Node* BossAppear();
  static engine::Node* EffectPanel();
  static InGameReward* RewardList();
  static bool IsGuiding();
  // The floating reward list's entries, for the battle: one reward added (count 0 is ignored),
  // or the list emptied; nothing without a HUD.
  static void AddFloatingReward(const RewardData& data);
  static void ClearFloatingRewards();

  virtual void Init();
  virtual void SetIntroMode(bool isShow);
  // The banner of the current mode; `bossName` is the boss's name, or empty for a plain wave.
  virtual void SetWaveInfo(const std::string& bossName);
  // true: a reveal (opaque to clear); false: a cover (clear to opaque, with the scene-change
  // sound). Unscaled time.
  virtual void ShowHideGameDimmed(bool isShow, float duration);
  virtual void ShowHideBossInfo(bool isShow);
  virtual void ShowHideSkillBg(bool isShow);
  virtual void UpdateData();
  virtual void UpdateRedDot();
  virtual void RefreshAll();
  virtual void GuideMissionClearStage();
  virtual void GuideAttendanceStage();
  virtual void GuideAchieveStage();
  virtual void GuideBoostStage();
  virtual void GuideReset();

 protected:
  engine::Node* bossAppear = nullptr;
  engine::Node* effectPanel = nullptr;
  InGameReward* rewardList = nullptr;
  bool isGuiding = false;
};
