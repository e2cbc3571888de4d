#pragma once
// One honor line of the training tab: a permanent party bonus bought level by level with medals
// (base_cost + lv x inc_cost a level).
#include <cstdint>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Component.h"

class HonorData;
class LobbyTabTrainingContent;

class LobbyTabHonorItem : public engine::Component {
  ENGINE_COMPONENT(LobbyTabHonorItem)

 public:
  int32_t type = 0;  // eHonorType
  engine::Ref<engine::Text> textStatName, textCurrentLv, textMaxLv, textUpStat, textNextUpStat, textCost;
  engine::Ref<engine::Node> psUpEffect;
  engine::Ref<LobbyTabTrainingContent> parent;

  static LobbyTabHonorItem* Build(engine::Node* list, int32_t type);

  void SetData(LobbyTabTrainingContent* _parent);
  void UpdateData();
  void OnClickHonorUpgrade();
  // The player's record of the line (the first of its honor type), or nullptr.
  HonorData* Data() const;

  void RemapRefs(const engine::CloneMap& map) override;
};
