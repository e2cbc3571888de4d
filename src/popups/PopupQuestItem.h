#pragma once
// One row of the daily or weekly quest list ("Popup/Quest/Daily/List/Viewport/Content/QuestItem"):
// the reward cell ("Cell"), the quest's name ("Title"), its progress ("Progress" with the gauge
// "Gauge/Fill" and the count "Count"), the claim button ("Get") or the greyed one ("Locked"), the
// claimed mark ("Done") and a guide arrow ("Get/Guide"). A claim pays at once and marks the
// popup, which saves when it closes.
#include <cstdint>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screen/cards/RewardUI.h"
#include "ui_toolkit/UEListComponent.h"

class PopupQuest;
class QuestData;

class PopupQuestItem : public UEListComponent {
  ENGINE_COMPONENT(PopupQuestItem)

 public:
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Node> progressObj;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> progressSlider;
  engine::Ref<engine::Node> getBtnObj, getBtnDisObj, doneObj, guideObj;
  engine::Ref<PopupQuest> parent;
  // Its quest, by id (looked up in the data manager's list at every use).
  int32_t dataId = 0;

  // The row template (inactive) under `parent`.
  static PopupQuestItem* Build(engine::Node* parent, const std::string& name);

  void SetData(PopupQuest* _parent, const QuestData& _data);
  void Init();
  void OnClickGetReward();
  QuestData* Data() const;

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
