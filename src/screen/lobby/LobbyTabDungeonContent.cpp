/*
 * Builds three sub-tabs with a page each and keeps them in step with activeTabIdx. Build wires the
 * buttons to OnClickTab, which stores the index and redraws through InitData; Show redraws the
 * same way, so the sub-tab chosen last stays open. InitData first switches markers and pages in
 * UpdateTab and then updates the page contents.
 */
#include "screen/lobby/LobbyTabDungeonContent.h"

#include <set>

#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/MissionMetaData.h"
#include "screen/ScreenKit.h"
#include "screen/dungeon/LobbyBanditContent.h"
#include "screen/dungeon/LobbyDungeonContent.h"
#include "screen/dungeon/LobbyMissionContent.h"
#include "screen/lobby/LobbyPanelKit.h"

using engine::Node;
using engine::Ref;

LobbyTabDungeonContent* LobbyTabDungeonContent::Build(Node* panel) {
  auto* tab = panel->AddComponent<LobbyTabDungeonContent>();
  // The label order has to match TAB_MISSION, TAB_DUNGEON and TAB_BANDIT, because the buttons are
  // stored by position below.
  std::vector<UETabButton*> tabs = LobbyPanelKit::SubTabs(
      panel, {LanguageID::COMMON_MISSION, LanguageID::COMMON_DUNGEON, LanguageID::COMMON_BANDIT}, 285, 180);
  tab->tabMission = Ref<UETabButton>(tabs[0]);
  tab->tabDungeon = Ref<UETabButton>(tabs[1]);
  tab->tabBandit = Ref<UETabButton>(tabs[2]);
  for (UETabButton* button : tabs) button->onTab.Add([tab](int32_t index) { tab->OnClickTab(index); });
  auto page = [panel](const char* name) { return ScreenKit::Rect(panel, name, {0, -72}, {704, 604}); };
  Node* mission = page("Mission");
  Node* dungeon = page("Dungeon");
  Node* bandit = page("Bandit");
  tab->goMissionContent = Ref<Node>(mission);
  tab->goDungeonContent = Ref<Node>(dungeon);
  tab->goBanditContent = Ref<Node>(bandit);
  // One mission row per mission stage of the design tables.
  std::set<int32_t> stages;
  // The set drops repeated stage ids: table rows with stages 1, 1 and 2 give a size of 2.
  for (const MissionMetaData& row : SpecDataManager::Current().Mission()) stages.insert(row.stage_id);
  tab->missionContent = Ref<LobbyMissionContent>(LobbyMissionContent::Build(mission, stages.size()));
  tab->dungeonContent = Ref<LobbyDungeonContent>(LobbyDungeonContent::Build(dungeon));
  tab->banditContent = Ref<LobbyBanditContent>(LobbyBanditContent::Build(bandit));
  return tab;
}

void LobbyTabDungeonContent::Start() {
  if (LobbyBanditContent* bandit = banditContent.Get()) bandit->Init();
  // Called last, since the base Start sets isLoaded and the lobby should not see that before the
  // bandit page is initialised.
  LobbyTabContentBase::Start();
}

void LobbyTabDungeonContent::Show() {
  LobbyTabContentBase::Show();
  // Runs ahead of InitData, so the bandit page is initialised again before its UpdateData draws
  // it.
  if (LobbyBanditContent* bandit = banditContent.Get()) bandit->Init();
  InitData();
}

void LobbyTabDungeonContent::InitData() {
  UpdateTab();
  if (LobbyMissionContent* mission = missionContent.Get()) mission->UpdateData();
  if (LobbyDungeonContent* dungeon = dungeonContent.Get()) dungeon->UpdateData();
  if (LobbyBanditContent* bandit = banditContent.Get()) bandit->UpdateData();
}

void LobbyTabDungeonContent::UpdateTab() {
  for (UETabButton* button : {tabMission.Get(), tabDungeon.Get(), tabBandit.Get()}) {
    if (button) button->SetSelected(button->Index() == activeTabIdx);
  }
  ScreenKit::SetActive(goMissionContent.Get(), activeTabIdx == TAB_MISSION);
  ScreenKit::SetActive(goDungeonContent.Get(), activeTabIdx == TAB_DUNGEON);
  ScreenKit::SetActive(goBanditContent.Get(), activeTabIdx == TAB_BANDIT);
}

void LobbyTabDungeonContent::OnClickTab(int32_t idx) {
  // Expects 0 to 2; with another index UpdateTab would match no page and hide all three.
  activeTabIdx = idx;
  InitData();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
