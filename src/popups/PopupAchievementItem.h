#pragma once
// One row of the achievement list ("Popup/Quest/Achieve/List/Viewport/Content/AchieveItem"): the
// reward cell ("Cell") with the amount of the next claim, "Lv. n" and the name ("Title"), the
// progress ("Progress": "Gauge/Fill", "Count") and the claim button ("Get", with its guide arrow).
// A claim pays once per level (more when the count has run past the base target several times)
// and marks the popup, which saves when it closes. At the top level nothing is claimable.
#include <cstdint>
#include <functional>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screen/cards/RewardUI.h"
#include "ui_toolkit/UEListComponent.h"

class AchievementData;
class PopupQuest;

class PopupAchievementItem : public UEListComponent {
  ENGINE_COMPONENT(PopupAchievementItem)

 public:
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Text> titleText, descText;
  engine::Ref<engine::Node> progressObj;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> progressSlider;
  engine::Ref<engine::Node> getBtnObj, guideObj;
  engine::Ref<PopupQuest> parent;
  int32_t dataId = 0;
  std::function<void(bool)> onRefresh;
  int32_t rewardCount = -1;

  static PopupAchievementItem* Build(engine::Node* parent, const std::string& name);

  void SetData(PopupQuest* _parent, const AchievementData& _data, std::function<void(bool)> _onRefresh);
  void Init();
  // The amount of the next claim: the row's count once per time the progress holds the base
  // target (at least once); 0 without data or with a row whose target is not positive.
  int32_t GetRewardCount() const;
  void OnClickGetReward();
  AchievementData* Data() const;
  // False (with a log line) for a row whose base target is not positive: it can never be done.
  static bool IsUsable(const AchievementData& data);

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
