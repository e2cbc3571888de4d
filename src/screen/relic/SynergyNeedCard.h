#pragma once
// One item of an equipment set on a synergy row: the item's card, veiled while it is not owned.
#include <optional>
#include <string>

#include "data/records/EquipData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "screen/cards/EquipCard.h"

class SynergyNeedCard : public engine::Component {
  ENGINE_COMPONENT(SynergyNeedCard)

 public:
  engine::Ref<engine::Node> goDimmed;
  engine::Ref<EquipCard> card;

  static SynergyNeedCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 position);
  void SetData(const EquipData& _data);

 private:
  std::optional<EquipData> data;
};
