#pragma once
// An equipment card: icon, grade background and tint, tier text, "+level", copies towards the
// next merge with its gauge, the not-owned veil, the equipped mark and the guide marker. Tapping
// it opens the equipment-info popup unless the card shows a reward.
#include <optional>
#include <vector>

#include "data/records/EquipData.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class EquipCard : public engine::Component {
  ENGINE_COMPONENT(EquipCard)

 public:
  bool isClick = true;
  engine::Ref<engine::Text> textGrade;
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textAmount;
  engine::Ref<engine::Image> imageIcon;
  engine::Ref<engine::Image> imageGradeBg;
  engine::Ref<engine::Image> imageGauge;
  engine::Ref<engine::Node> goDimmed;
  engine::Ref<engine::Node> goEquipSymbol;
  // Indexed by rarity - 1.
  std::vector<engine::Color> listGradeColor;
  engine::Ref<engine::Node> goGuide;
  bool isReward = false;

  static EquipCard* Build(engine::Node* parent, const std::string& name, engine::Vector2 position,
                          engine::Vector2 size);

  void Show(const EquipData& _data);
  void UpdateData();
  void SetRewardType();
  void OnClickCard();
  const EquipData* Data() const { return data ? &*data : nullptr; }

  void Awake() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Draw();
  bool IsGuide() const;
  std::optional<EquipData> data;
};
