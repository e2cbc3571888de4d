#pragma once
// The offline-reward popup ("Popup/OfflineReward"): on show it takes the offline time and the
// three amounts the data manager computed, credits them, saves the user and time categories and
// clears the offline state; confirm ("Confirm") hands the three rewards to the reward popup.
// "Double" pays them once more (at once for ad-free players). Nothing owed: it closes at once.
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "data/records/RewardData.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "popups/RewardItem.h"

class PopupOfflineReward : public PopupBase {
  ENGINE_COMPONENT(PopupOfflineReward)

 public:
  engine::Ref<engine::Text> textTime;
  engine::Ref<RewardItem> coinReward, expReward, oreReward;
  int64_t getCoin = 0;
  base::Decimal getExp;
  int64_t getOre = 0;
  std::vector<RewardData> listReward;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void OnClickConfirm();
  void OnClickDouble();
  bool IsDoubled() const { return isDoubled; }

  void RemapRefs(const engine::CloneMap& map) override {
    PopupBase::RemapRefs(map);
    map.Remap(textTime);
    map.Remap(coinReward);
    map.Remap(expReward);
    map.Remap(oreReward);
  }

 private:
  void InitData();
  void CallAds();
  void GetDoubleReward();

  // One doubling per show.
  bool isDoubled = false;
};
