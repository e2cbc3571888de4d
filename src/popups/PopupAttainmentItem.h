#pragma once
// One step of a stage-attainment package: "Stage N" ("Title", on the step rows), its jewels
// (the cell "Reward"), and its state: "Receive" (bought and the stage passed), "ReceiveDone" (paid)
// or "NotReceive". The direct step (stage 0) is receivable as soon as the package is bought.
#include "data/records/AttainmentPackage.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class PopupPackageStage;
class RewardUI;

class PopupAttainmentItem : public engine::Component {
  ENGINE_COMPONENT(PopupAttainmentItem)

 public:
  engine::Ref<engine::Text> textTitle, textAmount;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Node> goReceive, goReceiveDone, goNotReceive;
  engine::Ref<PopupPackageStage> parent;
  AttainmentPackage packData;

  // `withTitle`: the row has the "Stage N" label (the step paid at once has none).
  static PopupAttainmentItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 size,
                                    bool withTitle);

  void SetData(const AttainmentPackage& _packData, PopupPackageStage* _parent);
  void UpdateData() { InitData(); }
  void OnClickReceive() { GetReward(); }

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
  void GetReward();
  // The player's record of this step (the time record's entry of the same id), or nullptr.
  AttainmentPackage* Record() const;
  bool IsBought() const;
};
