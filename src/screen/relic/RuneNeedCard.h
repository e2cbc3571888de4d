#pragma once
// One material of a rune upgrade: the equipment item, the copies owned against the copies needed
// and a gauge, green once there are enough, else red. Hidden when nothing is needed or the item
// is not in the player's list.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "screen/cards/EquipCard.h"

class RuneNeedCard : public engine::Component {
  ENGINE_COMPONENT(RuneNeedCard)

 public:
  engine::Ref<EquipCard> equipCard;
  engine::Ref<engine::Text> textAmount;
  engine::Ref<engine::Image> imageGreenGauge, imageRedGauge;
  int32_t equipID = 0;
  int32_t count = 0;

  static RuneNeedCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 position);
  void SetData(int32_t _equipID, int32_t _count);
  void UpdateData();
};
