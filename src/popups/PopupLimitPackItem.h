#pragma once
// One limited equipment pack: name ("Title"), description ("Desc"), the time left ("Time",
// counting down every frame), the five items of its set ("Reward0".."Reward4") and the buy
// button ("Buy") with the store's price, which opens the end-of-service notice. A pack whose set
// does not give exactly five items hides its row.
#include <vector>

#include "data/records/TimePackage.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class RewardUI;

class PopupLimitPackItem : public engine::Component {
  ENGINE_COMPONENT(PopupLimitPackItem)

 public:
  static constexpr size_t REWARD_COUNT = 5;

  engine::Ref<engine::Text> textTitle, textDesc, textTime, textPrice;
  std::vector<engine::Ref<RewardUI>> listRewardUI;
  TimePackage data;

  static PopupLimitPackItem* Build(engine::Node* parent, const std::string& name);

  void SetData(const TimePackage& _data);
  void OnClickBuyItem() { BuyItem(); }
  void BuyItem();

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
  bool hasData = false;
};
