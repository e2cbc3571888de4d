#pragma once
// The limited equipment packs ("Popup/LimitPack"): once the show animation ends, one row per
// pack on offer (not taken, not over) under "Popup/LimitPack/List/Viewport/Content"; "Close".
// Closing destroys the rows; UpdateData rebuilds them.
#include <vector>

#include "engine/Node.h"
#include "popups/PopupBase.h"

class PopupLimitPackItem;

class PopupLimitPack : public PopupBase {
  ENGINE_COMPONENT(PopupLimitPack)

 public:
  engine::Ref<engine::Node> trItemParent;
  std::vector<engine::Ref<PopupLimitPackItem>> listItem;

  static PopupBase* Build(engine::Node* parent);

  void UpdateData() override;
  void Clear();
  void InitData();

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 protected:
  // A show over a shown popup ends here again: the rows are made afresh, never twice.
  void ShowComplete() override { UpdateData(); }
};
