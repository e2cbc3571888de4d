#pragma once
// The battle HUD of the game scene: the stage banner (stage number and name, or the mode's
// title), the enemy and time-limit gauges, the boss-appear banner, the speed toggle, the
// coin-double offer, the enter-boss, give-up and continue toggles, the event and shop buttons the
// guide missions unlock with their red dots and guide arrows, the skill backdrop and the
// full-screen dimmer; it hosts the reward feed, the boost timers and the coin bubble. It exists
// only in the game scene: callers that can run elsewhere test `Instance()` (the static accessors
// answer nullptr or false without one). Every drawing reads the player's data and the battle.
#include <string>
#include <vector>

#include "data/SceneSingleton.h"
#include "engine/CanvasGroup.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class GuideMissionUI;
class InGameReward;
class RewardData;

class InGameUI : public SceneSingleton<InGameUI> {
  ENGINE_COMPONENT(InGameUI)

 public:
  static constexpr float GAUGE_WIDTH = 312.0f;
  static constexpr float BOSS_APPEAR_PARKED_X = 725.0f;
  static constexpr double STAGE_INFO_REBUILD_DELAY = 0.1;

  engine::Ref<engine::Text> textStageInfo, textStageName, textWaveInfo, textCoinDoubleRemainTime, textLimitProductTime;
  engine::Ref<engine::Node> goSkillBg, goSpeed, goCoinDoubleDimmed, goEnterBossButton, goTimeRemain, goBossIcon,
      goChestIcon, goTimeIcon;
  engine::Ref<engine::Node> trEffectPanel;
  engine::Ref<engine::RectTransform> rtStageInfo, rtBossAppear, rtEnemyGauge, rtTimeRemain;
  engine::Ref<GuideMissionUI> guideMissionUI;
  engine::Ref<InGameReward> rewardList;
  engine::Ref<engine::Node> goGuideBoss, goAttendanceButton, goAttendance30Button, goAchieveButton, goTimeEventButton,
      goRankingButton, goLimitProductButton, goGuideAttendance, goGuideAchieve, goContinueBossButton, goGiveUpButton,
      goContinueBossCheckDimmed, goBossInfo, goBoostButton, goGuideBoost, goContinueMissionButton,
      goContinueMissionCheckDimmed, goBoostItemState, goCoinBonus, goAchieveRedDot, goAttendanceRedDot,
      goAttendance30RedDot, goTimeEventRedDot;
  // The buttons the intro does not use (quests, promotion, speed, coin double): hidden with the
  // rest of the stage HUD while the intro runs.
  std::vector<engine::Ref<engine::Node>> listIntroHidden;
  engine::Ref<engine::CanvasGroup> cgGameDimmed;

  // The boss-appear banner (a UI rectangle the boss-wave sequence moves), the node under which
  // damage numbers are placed, the floating reward list, the guide-mission bar and whether it is
  // guiding the player.
  static engine::Node* BossAppear();
  static engine::Node* EffectPanel();
  static InGameReward* RewardList();
  static GuideMissionUI* GuideMission();
  static bool IsGuiding();
  virtual bool Guiding() const;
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
  void SettingBtnGuide();
  void UpdateContinueBossUI();
  void UpdateContinueMissionUI();

  void OnClickSpeed();
  void OnClickCoinDouble();
  void OnClickRebirth();
  void OnClickSevenDayEvent();
  void OnClickAttendance();
  void OnClickQuest();
  void OnClickAchievement();
  void OnClickEnterBoss();
  void OnClickBoost();
  void OnClickContinueBoss();
  void OnClickContinueMission();
  void OnClickGiveUp();
  void OnClickTimeEvent();
  void OnClickRanking();
  void OnClickLimitProduct();

  // The promotion battle's name for a class level, and the dungeon battle's name for its row.
  static std::string PromotionName(int32_t classLevel);
  static std::string DungeonName();

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void ApplyTimeScale();
  void UpdateLimitProduct();
  void StartCoinDouble();
  void OpenPopup(int32_t type);
};
