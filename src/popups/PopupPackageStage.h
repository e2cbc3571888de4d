#pragma once
// A stage-attainment package ("Popup/PackageStage"): its name ("Title"), description ("Desc"),
// the step paid at once ("Direct") and the steps paid per stage passed (under
// "Popup/PackageStage/Steps/Viewport/Content"), the buy button ("Purchase", with the store's
// price in "Purchase/Label") or the bought mark ("Complete"), and "Close". Buying opens the
// end-of-service notice; players who bought the package earlier take its steps here. While the
// popup is on, every stage clear redraws the steps.
#include <optional>
#include <vector>

#include "base/Event.h"
#include "data/spec/ShopMetaData.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupAttainmentItem;

class PopupPackageStage : public PopupBase {
  ENGINE_COMPONENT(PopupPackageStage)

 public:
  static constexpr int STEP_ROWS = 10;

  engine::Ref<engine::Text> textTitle, textDesc, textCost;
  engine::Ref<engine::Node> goPurchase, goComplete;
  engine::Ref<PopupAttainmentItem> directItem;
  std::vector<engine::Ref<PopupAttainmentItem>> listAttainmentItem;
  std::optional<ShopMetaData> shopData;

  static PopupBase* Build(engine::Node* parent);

  const std::optional<ShopMetaData>& Data() const { return shopData; }
  void SetData(const ShopMetaData& data);
  void UpdateAttainmentData();
  void OnClickBuy();
  bool IsBought() const;

  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void UpdatePurchaseState();
  base::Subscription stageClearListener;
};
