#pragma once
// One rarity row of an equipment page: its title and one card per item of that rarity and type,
// in grade order.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class EquipCard;

class EquipGradeItem : public engine::Component {
  ENGINE_COMPONENT(EquipGradeItem)

 public:
  static constexpr int32_t CARDS = 4;

  int32_t grade = 1;  // the rarity shown (1 to 7)
  engine::Ref<engine::Text> textGradeTitle;
  std::vector<engine::Ref<EquipCard>> listEquip;
  int32_t equipType = 1;  // eEquipType

  static EquipGradeItem* Build(engine::Node* list, int32_t grade);

  void SetType(int32_t type) { equipType = type; }
  void UpdateData() { InitData(); }
  void InitData();
  std::string GetGradeName() const;

  void RemapRefs(const engine::CloneMap& map) override;
};
