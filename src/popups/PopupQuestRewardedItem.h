#pragma once
// A done-count widget of the quest popup ("Popup/Quest/Daily/Done1".."Done3", "Weekly/Done1"..):
// the quest of `questID` that counts the ordinary quests done in its term, with its reward cell,
// name, progress and claim button ("Get") or claimed mark ("Done"). A claim shows and pays the
// reward and saves at once.
#include <cstdint>

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screen/cards/RewardUI.h"

class QuestData;

class PopupQuestRewardedItem : public engine::Component {
  ENGINE_COMPONENT(PopupQuestRewardedItem)

 public:
  int32_t questID = 0;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Node> progressObj;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> progressSlider;
  engine::Ref<engine::Node> getBtnObj, doneObj;
  // The quest found by `questID` when the widget was last enabled (0: none).
  int32_t dataId = 0;

  static PopupQuestRewardedItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                       int32_t questID);

  void OnEnable() override;
  void Init();
  void OnClickGetReward();
  QuestData* Data() const;

  void RemapRefs(const engine::CloneMap& map) override;
};
