#pragma once
// One mission stage on the dungeon tab's mission page: its name, the gauge of cleared steps, and
// the marks of the current, cleared and future stages. Tapping the current stage opens the
// mission entry popup.
#include <cstdint>
#include <string>

#include "data/records/MissionData.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/Vector2.h"

class LobbyMissionItem : public engine::Component {
  ENGINE_COMPONENT(LobbyMissionItem)

 public:
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Image> imageGauge;
  engine::Ref<engine::Node> goGauge, goClear, goActive, goDimmed;
  int32_t stageId = 0;

  static LobbyMissionItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position);

  void SetData(const MissionData& data);
  // The player's record of this row's stage (nullptr without one).
  MissionData* Data() const;
  void InitData();
  void OnClickMission();
};
