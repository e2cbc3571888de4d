#pragma once
// A new guest in the game scene, past the tutorial and the relic and bandit opening stages, with
// the lobby's relic and dungeon panels at hand; tests press what a player presses.
#include <gtest/gtest.h>

#include <string>

#include "base/Json.h"
#include "base/Log.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/e2e/TitleFixture.h"

class RelicGame : public TitleGame {
 public:
  static constexpr const char* kSave = "users/data/save";
  static constexpr int32_t kStage = 120;  // above every opening stage of the configuration

  void EnterGame() {
    ASSERT_NO_FATAL_FAILURE(EnterAsNewGuest("RelicKnight"));
    ASSERT_TRUE(StepUntil([] { return InGameManager::BattleMode() == eBattleMode::Stage; }, 10));
    UserData* user = DataManager::User();
    user->guideMission = GuideMissionData(10020);
    user->guideMission->UpdateSpecData();
    user->stage = kStage;
    LobbyUI::Instance()->CheckLockTab();
    ASSERT_TRUE(Settle());
  }
  // Opens a lobby tab (or a sub-tab) by its button and lets the slide end.
  void Press(const std::string& path, double seconds = 0.4) {
    ASSERT_TRUE(Click(path)) << path;
    StepSeconds(seconds);
  }
  static void SetJewel(int64_t n) {
    DataManager* dm = DataManager::Instance();
    dm->UseJewel(DataManager::Jewel());
    dm->AddJewel(n);
  }
  static void SetScroll(int64_t n) {
    DataManager* dm = DataManager::Instance();
    dm->UseScroll(DataManager::Scroll());
    dm->AddScroll(n);
  }
  size_t Saves() { return RequestsTo(kSave).size(); }
  std::string LastSave() {
    auto saves = RequestsTo(kSave);
    return saves.empty() ? std::string() : saves.back().body;
  }
  std::string TextAt(const std::string& path) {
    engine::Node* n = GetEngine().FindByPath(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text at " + path + ">");
  }
  // The player's state that the relic and dungeon actions touch, as text.
  static std::string State() {
    std::string out = base::ToJsonText(*DataManager::User()) + base::ToJsonText(*DataManager::Time()) +
                      std::to_string(DataManager::Jewel()) + "/" + std::to_string(DataManager::Scroll());
    for (const auto& b : *DataManager::Book()) out += base::ToJsonText(b);
    for (const auto& r : *DataManager::Rune()) out += base::ToJsonText(r);
    for (const auto& s : *DataManager::SetBonus()) out += base::ToJsonText(s);
    for (const auto& e : *DataManager::EquipList()) out += base::ToJsonText(e);
    return out;
  }
  // The battle of `mode` runs, or the in-game manager was asked for it and said it cannot run it
  // yet: either way the entry handed over the right mode.
  static bool EnteredOrAsked(const base::LogCapture& log, eBattleMode mode) {
    return InGameManager::BattleMode() == mode ||
           log.Contains("battle mode " + std::to_string(static_cast<int>(mode)) + " is not available",
                        base::LogLevel::Warning);
  }
  // Back to the stage battle, where the dungeon tab opens.
  void BackToStage() {
    if (InGameManager::BattleMode() != eBattleMode::Stage) InGameManager::EnterBattle(eBattleMode::Stage);
    StepFrames(2);
  }
};
