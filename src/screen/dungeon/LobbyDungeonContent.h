#pragma once
// The dungeon tab's page of the three resource dungeons (gold, exp and the ore dungeon, called
// "stone" on screen): entries left, ad recharges left and the price of the next jewel recharge.
// With entries left a dungeon offers its enter button (the level list); without, a jewel
// recharge and, while ad recharges remain, an ad recharge. Each recharge saves at once.
#include <cstdint>

#include "data/spec/SpecEnums.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class LobbyDungeonContent : public engine::Component {
  ENGINE_COMPONENT(LobbyDungeonContent)

 public:
  static constexpr int64_t DEFAULT_JEWEL_COST = 500;

  engine::Ref<engine::Text> textGoldCount, textGoldAdsCount, textGoldChargeCost;
  engine::Ref<engine::Node> goGoldEnter, goGoldAds, goGoldFullCharge;
  engine::Ref<engine::Text> textExpCount, textExpAdsCount, textExpChargeCost;
  engine::Ref<engine::Node> goExpEnter, goExpAds, goExpFullCharge;
  engine::Ref<engine::Text> textStoneCount, textStoneAdsCount, textStoneChargeCost;
  engine::Ref<engine::Node> goStoneEnter, goStoneAds, goStoneFullCharge;

  static LobbyDungeonContent* Build(engine::Node* page);

  void UpdateData();
  // The price of the next jewel recharge of that dungeon today; 0 for no dungeon.
  static int64_t GetJewelCost(eDungeonType type);

  void OnClickGold() { OpenDungeon(eDungeonType::GOLD); }
  void OnClickExp() { OpenDungeon(eDungeonType::EXP); }
  void OnClickStone() { OpenDungeon(eDungeonType::ORE); }
  void OnClickGoldAdsCharge() { GetDungeonCountForAds(eDungeonType::GOLD); }
  void OnClickExpAdsCharge() { GetDungeonCountForAds(eDungeonType::EXP); }
  void OnClickStoneAdsCharge() { GetDungeonCountForAds(eDungeonType::ORE); }
  void OnClickGoldJewelCharge() { JewelCharge(eDungeonType::GOLD); }
  void OnClickExpJewelCharge() { JewelCharge(eDungeonType::EXP); }
  void OnClickStoneJewelCharge() { JewelCharge(eDungeonType::ORE); }

  void GetDungeonCountForAds(eDungeonType type);
  void JewelCharge(eDungeonType type);

 private:
  void OpenDungeon(eDungeonType type);
};
