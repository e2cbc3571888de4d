#pragma once
// The dungeon tab's mission page: the player's scrolls and the mission stages in two groups of
// ten (the group of the current stage is shown), one row per stage in stage order.
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "screen/dungeon/LobbyMissionItem.h"

class LobbyMissionContent : public engine::Component {
  ENGINE_COMPONENT(LobbyMissionContent)

 public:
  static constexpr int32_t GROUP_SIZE = 10;

  engine::Ref<engine::Text> textScroll;
  engine::Ref<engine::Node> goMission1, goMission2;
  std::vector<engine::Ref<LobbyMissionItem>> listItem;

  // The page with `rows` mission rows (as many as the mission stages).
  static LobbyMissionContent* Build(engine::Node* page, size_t rows);
  void UpdateData() { InitData(); }
  void InitData();
};
