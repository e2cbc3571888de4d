#pragma once
// One step marker of the mission entry: cleared steps are dimmed, the current step is marked.
#include <string>

#include "data/records/MissionData.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

class PopupMissionItem : public engine::Component {
  ENGINE_COMPONENT(PopupMissionItem)

 public:
  engine::Ref<engine::Node> goActive, goDimmed;

  static PopupMissionItem* Build(engine::Node* parent, const std::string& name, engine::Vector2 position, int idx);
  void Show(const MissionData& data, int idx);
};
