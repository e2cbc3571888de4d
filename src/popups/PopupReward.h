#pragma once
// The reward popup ("Popup/Reward"): the rewards a caller granted, one row each (a reward of
// count 0 gets none), revealed one per frame after the show animation, then the confirm button
// ("Confirm"), which closes the popup only once the reveal has finished. Rewards given while it
// holds rows are appended and revealed at once. A list from a summon chest of the shop also
// offers to summon the same chest again once ("Summon1") or three times ("Summon2") for jewels;
// that is the only thing the popup grants itself.
#include <optional>
#include <vector>

#include "data/records/RewardData.h"
#include "data/spec/ChestMetaData.h"
#include "data/spec/ShopMetaData.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "popups/RewardItem.h"
#include "popups/eRewardLocation.h"

class PopupReward : public PopupBase {
  ENGINE_COMPONENT(PopupReward)

 public:
  engine::Ref<engine::Node> trItemParent;
  engine::Ref<engine::Node> goConfirmButton;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::Text> textSummonInfo1, textSummonInfo2;
  engine::Ref<engine::Text> textSummonCost1, textSummonCost2;
  engine::Ref<engine::Text> textMileage1, textMileage2;
  engine::Ref<engine::Node> goSummonButton1, goSummonButton2;
  eRewardLocation locType = eRewardLocation::NONE;
  std::vector<RewardData> listRewardData;
  std::vector<engine::Ref<RewardItem>> listRewardItem;
  bool isShowing = false;
  bool isRewardShow = false;
  float targetPositionY = 0.0f;
  float velocity = 0.0f;
  std::optional<ShopMetaData> shopData;
  std::optional<ChestMetaData> chestData;

  static PopupBase* Build(engine::Node* parent);

  virtual void SetData(const std::vector<RewardData>& _listRewardData, eRewardLocation _locType);
  void Hide() override { PopupBase::Hide(); }
  void OnClickRewardClose();
  void OnClickSummon1() { Summon(1); }
  void OnClickSummon2() { Summon(3); }
  // Adds `reward` to the row of the same type and id in `list`, or appends it.
  static void AddCheckRewardData(std::vector<RewardData>& list, const RewardData& reward);

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  void ShowComplete() override;
  void HideComplete() override { ClearItem(); }

 private:
  void InitData();
  void AddRewardItem(const std::vector<RewardData>& _listAdd);
  void MakeRows(const std::vector<RewardData>& list);
  void ClearItem();
  void CheckShowSummonButton();
  void Summon(int times);
  void AddSummonCount(int times);
  engine::Task Reveal();
};
