#pragma once
// The dungeon tab's panel, the door to the side modes: three sub-tabs (missions 0, the resource
// dungeons 1, the bandit raid 2). Every draw redraws all three pages, whatever the sub-tab. The
// panel saves nothing on closing: its recharges and the sweep save at once.
#include <cstdint>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "ui_toolkit/UETabButton.h"

class LobbyMissionContent;
class LobbyDungeonContent;
class LobbyBanditContent;

class LobbyTabDungeonContent : public LobbyTabContentBase {
  ENGINE_COMPONENT(LobbyTabDungeonContent)

 public:
  static constexpr int32_t TAB_MISSION = 0;
  static constexpr int32_t TAB_DUNGEON = 1;
  static constexpr int32_t TAB_BANDIT = 2;

  engine::Ref<UETabButton> tabMission, tabDungeon, tabBandit;
  engine::Ref<engine::Node> goMissionContent, goDungeonContent, goBanditContent;
  engine::Ref<LobbyMissionContent> missionContent;
  engine::Ref<LobbyDungeonContent> dungeonContent;
  engine::Ref<LobbyBanditContent> banditContent;
  int32_t activeTabIdx = TAB_MISSION;

  // Adds the panel to the tab's panel node and lays out its sub-tabs and pages.
  static LobbyTabDungeonContent* Build(engine::Node* panel);

  int32_t SaveMask() const override { return 0; }
  void Show() override;
  void InitData();
  void UpdateTab();
  void OnClickTab(int32_t idx) override;

  void Start() override;
};
