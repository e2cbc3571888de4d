#pragma once
// The boss-reward popup ("Popup/ClearReward"): the rewards the battle already granted (a reward
// of count 0 gets no row), revealed 0.1 s apart after the show animation. It grants nothing and
// has no button: the stage-clear banner closes it with itself.
#include <vector>

#include "data/records/RewardData.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "popups/PopupBase.h"
#include "popups/RewardItem.h"

class PopupClearReward : public PopupBase {
  ENGINE_COMPONENT(PopupClearReward)

 public:
  engine::Ref<engine::Node> trItemParent;
  std::vector<RewardData> listRewardData;
  std::vector<engine::Ref<RewardItem>> listRewardItem;

  static PopupBase* Build(engine::Node* parent);

  virtual void SetData(const std::vector<RewardData>& _listRewardData);
  void Hide() override { PopupBase::Hide(); }
  // The clear reward has no close button; back leaves it to the banner.
  void OnBackKey() override {}

  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  void ShowComplete() override;

 private:
  engine::Task Reveal();
};
