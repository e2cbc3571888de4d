#pragma once
// The training tab's panel: the party level with its experience bar and the level-up button, and
// four sub-tabs: gold training, mastery training (one mastery point a level), class promotion and
// honor (bought with medals, locked until the bandit raids open). The stat page lists the party's
// battle stats. Every purchase changes the player's state at once and marks the panel; the panel
// saves once when it closes (user, time, training, honor and the quest progress the purchases
// report).
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "base/Event.h"
#include "data/eDataType.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/lobby/LobbyTabContentBase.h"

class LevelExpMetaData;
class LobbyKnightsStat;
class LobbyTabHonorItem;
class LobbyTabPromotionItem;
class LobbyTabTrainingItem;
class UETabButton;

class LobbyTabTrainingContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabTrainingContent)

 public:
  static constexpr int32_t TAB_GOLD = 0;
  static constexpr int32_t TAB_MASTERY = 1;
  static constexpr int32_t TAB_PROMOTION = 2;
  static constexpr int32_t TAB_HONOR = 3;
  static constexpr double START_UP_SECONDS = 0.1;

  engine::Ref<UETabButton> goldTabBtn, masteryTabBtn, promotionTabBtn, honorTabBtn;
  engine::Ref<engine::Node> goldContentObj, masteryContentObj, promotionContentObj, honorContentObj;
  engine::Ref<engine::Text> textCurrentLv, textCurrentExpRate, textCurrentMasteryPoint, textExpGage, textUserMedal,
      textHonorLock;
  engine::Ref<engine::Image> imageExp;
  std::vector<engine::Ref<LobbyTabTrainingItem>> itemList;
  engine::Ref<engine::Node> statPageObj;
  engine::Ref<engine::Node> goLevelUpGuide, goLevelLock, goTabMastery, goTabMasteryGuide, goHonorLock;
  engine::Ref<LobbyKnightsStat> knightsStat;
  engine::Ref<engine::Node> goLevelUpRedDot, goGoldRedDot, goMateryRedDot, goPromotionRedDot;
  engine::Ref<engine::Node> psUpEffect;
  std::vector<engine::Ref<LobbyTabPromotionItem>> listPromotionItem;
  std::vector<engine::Ref<LobbyTabHonorItem>> listHonorItem;
  int32_t curTab = TAB_GOLD;
  base::Decimal maxExp;
  base::Decimal curExp;
  const LevelExpMetaData* levelMetaData = nullptr;

  // Lays the panel's content out under `panel` and returns the panel's component.
  static LobbyTabTrainingContent* Build(engine::Node* panel);

  // The user, time, training and honor categories, with the quest progress of the purchases.
  int32_t SaveMask() const override {
    return eDataType::User | eDataType::Time | eDataType::Training | eDataType::Honor | eDataType::Quest;
  }
  void Show() override;
  void Init();
  void Refresh();
  // Whether some training action is possible now (the tab's red dot), read from the player's
  // data: it holds whether the panel is built or not.
  static bool CanUpdateTraining();
  virtual void UpdateTrainingData();
  virtual void UpdateNoti();
  void UpdatePromotionData();
  void UpdateHonorData();
  void UpdateTab();
  void OnClickTab(int32_t tab) override;
  void OnClickLevelUp();
  void OnClickLock();
  void OnClickStatPage();
  void OnClickStatPageClose();

  void Start() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  static bool LevelUpReady();
  std::vector<base::Subscription> tabSubscriptions;
};
