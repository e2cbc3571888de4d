#pragma once
// A row of the mileage exchange: one MileageShop row (its reward, price in mileage points, the
// count bought today of its daily limit and the stage that unlocks it). An exchange is refused
// with a toast while the row is locked, sold out for the day or the points are short; a legendary
// hero draw is saved at once, every other exchange marks the shop tab for its save on closing.
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "screen/shop/eMileageType.h"

class MileageShopData;
class RewardUI;

class LobbyShopMileageItem : public engine::Component {
  ENGINE_COMPONENT(LobbyShopMileageItem)

 public:
  eMileageType type = eMileageType::NONE;
  engine::Ref<engine::Text> textTitle, textCost, textDailyCount, textLock;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Node> goComplete, goLock, goDailyCount;

  static LobbyShopMileageItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                     eMileageType type);

  // The player's record of this row (looked up afresh: the list belongs to the data manager).
  MileageShopData* Data() const;
  void SetData();
  void OnClickBuy() { BuyProduct(); }
  void BuyProduct();

  void RemapRefs(const engine::CloneMap& map) override;
};
