#pragma once
// A new guest in the game scene, as a player meets it, for the tests of the HUD, the lobby and
// what hangs from them: the tests press what a player presses and read the data manager, the
// screen and what the devserver received.
#include <functional>
#include <string>
#include <vector>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "platform/AdServiceStandIn.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/DeploymentSettings.h"
#include "screen/guide/GuideMissionUI.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AttributionManager.h"
#include "tests/e2e/TitleFixture.h"

constexpr const char* kSave = "users/data/save";

class HudGame : public TitleGame {
 public:
  using TitleGame::TitleGame;
  // A new guest in the game scene with the end-of-service notice closed and the battle running.
  void EnterGame() {
    ASSERT_NO_FATAL_FAILURE(EnterAsNewGuest("HudKnight"));
    ASSERT_TRUE(StepUntil([] { return InGameManager::Battle() != nullptr; }, 10));
    ASSERT_NE(LobbyUI::Instance(), nullptr);
    ASSERT_NE(InGameUI::Instance(), nullptr);
  }
  // Past the tutorial: every tab and HUD button unlocked.
  void PassTutorial(int32_t guideId = 10020) {
    UserData* user = DataManager::User();
    user->guideMission = GuideMissionData(guideId);
    user->guideMission->UpdateSpecData();
    user->stage = 40;
    LobbyUI::Instance()->CheckLockTab();
    LobbyUI::Instance()->Refresh(eLobbyTabType::KNIGHTS, true);
    InGameUI::Instance()->UpdateData();
    if (GuideMissionUI* bar = InGameUI::GuideMission()) bar->Refresh();
  }
  // The rewarded ad's outcomes, with what a rewarded button does for each.
  struct AdCase {
    const char* name;
    platform::AdServiceStandIn::Outcome outcome;
    bool adFree;
    bool granted;
    bool toast;  // MSG_NOT_ENOUGH_ADS_REQUEST
  };
  static std::vector<AdCase> AdCases() {
    using Outcome = platform::AdServiceStandIn::Outcome;
    return {{"not loaded", Outcome::NotLoaded, false, false, true},
            {"closed early", Outcome::ClosedEarly, false, false, false},
            {"completes", Outcome::Completes, false, true, false},
            {"ad-free, no ad", Outcome::NotLoaded, true, true, false}};
  }
  static platform::AdServiceStandIn* Ads() {
    return dynamic_cast<platform::AdServiceStandIn*>(&platform::AdService::Current());
  }
  // The account and the ad service as the case has them, the screen clear and no toast up.
  void PrepareAd(const AdCase& c) {
    DataManager::User()->isAdFree = c.adFree;
    Ads()->outcome = c.outcome;
    Ads()->LoadRewarded();
    StepFrames(2);
    // A party that fell while the test waited left its advice up: closed as a player would.
    if (IsShown(ePopupType::Help)) {
      StepSeconds(0.5);
      ASSERT_TRUE(Click("Popup/Help/Confirm"));
    }
    ASSERT_TRUE(WaitForClearScreen());
    ASSERT_TRUE(StepUntil([&] { return Toast().empty(); }, 3.0));
  }
  size_t Saves() { return RequestsTo(kSave).size(); }
  std::string LastSave() {
    auto saves = RequestsTo(kSave);
    return saves.empty() ? std::string() : saves.back().body;
  }
  static LobbyTabContentBase* Panel(eLobbyTabType type) { return LobbyUI::FindContent(type); }
  static bool PanelShown(eLobbyTabType type) {
    LobbyTabContentBase* panel = Panel(type);
    return panel && panel->GetNode()->activeSelf();
  }
  engine::Node* Node(const std::string& path) { return GetEngine().FindByPath(path); }
  std::string TextAt(const std::string& path) {
    engine::Node* n = Node(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text at " + path + ">");
  }
  // Opens every lobby tab by its button and each of its sub-tabs, as a player does, and calls `at`
  // with the name of what is on show ("tab-Knights", "tab-Shop-0"), then closes the tab; stops at
  // the first fatal failure.
  void VisitEveryTab(const std::function<void(const std::string&)>& at) {
    struct Tab {
      const char* name;
      eLobbyTabType type;
      int subTabs;
    };
    const Tab tabs[] = {{"Shop", eLobbyTabType::SHOP, 4},         {"Knights", eLobbyTabType::KNIGHTS, 0},
                        {"Training", eLobbyTabType::TRAINING, 4}, {"Dungeon", eLobbyTabType::DUNGEON, 3},
                        {"Equip", eLobbyTabType::EQUIP, 5},       {"Relic", eLobbyTabType::RELIC, 3},
                        {"Summon", eLobbyTabType::SUMMON, 3}};
    for (const Tab& tab : tabs) {
      SCOPED_TRACE(tab.name);
      ASSERT_TRUE(Click(std::string("Lobby/TabBar/") + tab.name));
      StepSeconds(0.5);
      if (tab.subTabs == 0) at(std::string("tab-") + tab.name);
      for (int sub = 0; sub < tab.subTabs; ++sub) {
        if (::testing::Test::HasFatalFailure()) return;
        LobbyUI::Instance()->GotoSubTab(tab.type, sub);
        StepSeconds(0.3);
        at(std::string("tab-") + tab.name + "-" + std::to_string(sub));
      }
      if (::testing::Test::HasFatalFailure()) return;
      LobbyUI::Instance()->SelectTab(eLobbyTabType::None);
      StepSeconds(0.5);
    }
  }
  size_t ShopVisits() {
    size_t n = 0;
    const std::string token = platform::DeploymentSettings::Get(AttributionManager::EVENT_SHOP_VISIT_TOKEN_KEY);
    for (const auto& event : Attribution().Events()) n += event.token == token ? 1 : 0;
    return n;
  }
};

