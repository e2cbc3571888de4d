#pragma once
// The stage-package row of the shop's package page: the Shop row of a stage-attainment product,
// with the jewels of its direct item; hidden while the package cannot be shown. Its button opens
// the stage-package popup.
#include <optional>

#include "data/spec/ShopMetaData.h"
#include "screen/shop/LobbyShopPackageItem.h"

class LobbyShopPackageStageItem : public LobbyShopPackageItem {
  ENGINE_COMPONENT(LobbyShopPackageStageItem)

 public:
  int32_t directJewel = 0;
  std::optional<ShopMetaData> shopData;

  static LobbyShopPackageStageItem* Build(engine::Node* parent, const std::string& name, ProductID product);

  void InitData() override;
  void OnClickOpen();
};
