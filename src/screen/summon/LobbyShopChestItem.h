#pragma once
// A summon row: one Shop row whose reward is a chest, paid with jewels or with a rewarded ad
// (a few a day per kind, with a wait between them). Its kind (heroes, one equipment type or
// books) follows from the chest and picks the ad counters, the summon counter and the reward
// popup's location. A summon draws the chest, shows the draw, adds the mileage and the summon
// count, grants the draw and saves it at once with the summon tab's mask, so that no restart
// can draw again.
#include <cstdint>
#include <optional>
#include <string>

#include "data/spec/ChestMetaData.h"
#include "data/spec/ShopMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "popups/eRewardLocation.h"

class LobbyTabSummonContent;

class LobbyShopChestItem : public engine::Component {
  ENGINE_COMPONENT(LobbyShopChestItem)

 public:
  eCurrencyType costType = eCurrencyType::NONE;
  engine::Ref<engine::Text> textInfo, textAmount, textTitle, textCost, textMileage;
  engine::Ref<engine::Node> goInfo, goFirstAdFree, goDefaltPrice, goDimmed;
  std::optional<ShopMetaData> shopData;
  std::optional<ChestMetaData> chestData;
  engine::Ref<LobbyTabSummonContent> parent;

  static LobbyShopChestItem* Build(engine::Node* parentNode, const std::string& name, engine::Vector2 position,
                                   eCurrencyType costType);

  void SetData(const ShopMetaData& data, LobbyTabSummonContent* _parent);
  void InitData();
  void OnClickBuy() { CheckReward(); }
  void CheckReward();
  void GetReward();
  eRewardLocation GetRewardLocation() const;
  void AddMileage();
  void AddSummonCount();
  void AddAdsTime();
  bool IsWaitAds() const;
  bool CanShowAds() const;
  // How many items one summon draws (0 for a chest of no listed kind).
  int32_t ItemsPerSummon() const;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
