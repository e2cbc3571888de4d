#pragma once
// A goods row of the shop (jewels or stones): one Shop row, either free for a rewarded ad (a few a
// day, with a wait between them; the day's count and the time left show on the row) or sold in
// the store. A grant adds the row's amount and mileage, saves every category at once and shows
// the reward popup. The jewel and stone rows differ only in their free-row counters.
#include <cstdint>
#include <optional>
#include <string>

#include "data/spec/ShopMetaData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class LobbyShopGoodsItem : public engine::Component {
  ENGINE_COMPONENT(LobbyShopGoodsItem)

 public:
  engine::Ref<engine::Text> textAmount, textPrice, textRemainTime, textBonusRate, textMileage;
  engine::Ref<engine::Node> goAds, goBonusRate;
  std::optional<ShopMetaData> shopData;

  // Lays the row's face out on its node (the buy button "Buy").
  static void BuildFace(LobbyShopGoodsItem* item, const std::string& icon);

  void SetData(const ShopMetaData& data);
  void InitData();
  void OnClickBuy();
  void BuyItem();
  void GetReward();
  bool IsFreeRow() const;

  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // The free-row rules of the row's currency (all false / 0 on the base).
  virtual bool CanGetFree() const { return false; }
  virtual bool IsWaitFree() const { return false; }
  virtual void AddFreeTime() {}
  virtual int32_t FreeUsedToday() const { return 0; }
  virtual double FreeWaitUntil() const { return 0; }
};
