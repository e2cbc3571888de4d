#pragma once
// A new guest in the game scene, as a player meets it, for the tests of the HUD, the lobby and
// what hangs from them: the tests press what a player presses and read the data manager, the
// screen and what the devserver received.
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
  size_t ShopVisits() {
    size_t n = 0;
    const std::string token = platform::DeploymentSettings::Get(AttributionManager::EVENT_SHOP_VISIT_TOKEN_KEY);
    for (const auto& event : Attribution().Events()) n += event.token == token ? 1 : 0;
    return n;
  }
};

