#pragma once
// A package row of the shop: one Package row (its currencies, items, discount, mileage and store
// price), shown unless a condition product was never bought or a once-a-day / only-once product
// was bought already. The buy button goes to the store; the store's success report grants the
// package, saves every category at once and shows the reward popup.
#include <optional>
#include <string>

#include "data/ProductID.h"
#include "data/spec/PackageMetaData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class RewardUI;

class LobbyShopPackageItem : public engine::Component {
  ENGINE_COMPONENT(LobbyShopPackageItem)

 public:
  ProductID conditionID = ProductID::None;
  ProductID productID = ProductID::None;
  bool isOnceDay = false;
  bool isOnlyOne = false;
  engine::Ref<engine::Text> textTitle, textDesc, textJewel, textCoin, textStone, textOre, textWeapon, textRing,
      textHero, textPrice, textDiscount, textMileage;
  engine::Ref<RewardUI> weaponRewardUI, ringRewardUI, heroRewardUI;
  std::optional<PackageMetaData> data;
  engine::Ref<engine::RectTransform> rtShopContent;

  // A row for `product`; only the labels and cells its Package row (`row`, may be null) fills.
  static LobbyShopPackageItem* Build(engine::Node* parent, const std::string& name, ProductID product,
                                     const PackageMetaData* row);

  void Init();
  virtual void InitData();
  virtual void BuyItem();
  void OnClickBuyItem();

  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  static constexpr engine::Vector2 ROW_SIZE{680, 172};
  // The store's success report for the bound package.
  void OnPurchased();
};
