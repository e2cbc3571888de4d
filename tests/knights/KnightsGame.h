#pragma once
// The knights tab as a player meets it: a new guest in the game scene past the tutorial, with
// helpers to give heroes and stones, open the tab and read what it shows and what was saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/HeroData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTabKnightsContent.h"
#include "screen/lobby/LobbyUI.h"
#include "base/Json.h"
#include "tests/e2e/TitleFixture.h"

class KnightsGame : public TitleGame {
 public:
  static constexpr const char* kSave = "users/data/save";
  static constexpr const char* kTab = "Lobby/Panels/Knights";

  using TitleGame::TitleGame;

  void EnterGame() {
    ASSERT_NO_FATAL_FAILURE(EnterAsNewGuest("Knight"));
    ASSERT_TRUE(StepUntil([] { return InGameManager::Battle() != nullptr; }, 10));
    ASSERT_NE(Tab(), nullptr);
    SetGuide(10020);
  }
  static LobbyTabKnightsContent* Tab() {
    return LobbyUI::Content<LobbyTabKnightsContent>(eLobbyTabType::KNIGHTS);
  }
  static void SetGuide(int32_t guideId) {
    UserData* user = DataManager::User();
    user->guideMission = GuideMissionData(guideId);
    user->guideMission->UpdateSpecData();
    LobbyUI::Instance()->CheckLockTab();
    InGameUI::Instance()->UpdateData();
  }
  static HeroData& Hero(int32_t id) { return *DataManager::Instance()->GetHeroData(id); }
  // An owned hero of `star` stars, level 1, skill and possession level 1, no promotion experience.
  static HeroData& Own(int32_t id, int32_t star = 1) {
    HeroData& hero = Hero(id);
    hero.star = star;
    hero.level = std::max(hero.level, 1);
    hero.skillLevel = 1;
    hero.ownLevel = 1;
    hero.exp = 0;
    hero.isNew = false;
    hero.UpdateSpecData();
    return hero;
  }
  static void SetStone(int64_t stone) {
    DataManager* dm = DataManager::Instance();
    dm->UseStone(DataManager::Stone());
    dm->AddStone(stone);
  }
  // Opens the knights tab (closed before) and lets the slide end.
  void OpenTab() {
    ASSERT_TRUE(Settle());
    if (LobbyUI::ActiveTab() != eLobbyTabType::KNIGHTS) {
      ASSERT_TRUE(Click("Lobby/TabBar/Knights"));
    }
    StepSeconds(0.4);
  }
  void CloseTab() {
    ASSERT_TRUE(Click("Lobby/TabBar/Knights"));
    StepSeconds(0.4);
    ASSERT_TRUE(Settle());
  }
  bool Press(const std::string& underTab) { return Click(std::string(kTab) + "/" + underTab); }
  std::string Cell(int32_t heroId) const { return "List/Viewport/Content/" + std::to_string(heroId); }
  bool ShownUnder(const std::string& underTab) const { return IsActive(std::string(kTab) + "/" + underTab); }
  std::string TextUnder(const std::string& underTab) {
    engine::Node* n = GetEngine().FindByPath(std::string(kTab) + "/" + underTab);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + underTab + ">";
  }
  size_t Saves() { return RequestsTo(kSave).size(); }
  std::string LastSave() {
    auto saves = RequestsTo(kSave);
    return saves.empty() ? std::string() : saves.back().body;
  }
  static std::vector<int32_t> Deck() { return DataManager::User()->deck; }
};

// The categories of a save request's body, in order.
inline std::vector<std::string> SavedCategories(const std::string& body) {
  std::vector<std::string> out;
  auto json = base::ParseJson(body);
  if (!json || !json->contains("data_list")) return out;
  for (const auto& item : (*json)["data_list"]) out.push_back(item["category"].get<std::string>());
  return out;
}

// A field of one hero as the server stores it ("" when absent).
inline std::string StoredHeroField(devserver::DevServer& server, int32_t uid, int32_t heroId, const char* field) {
  auto text = server.StoredCategory(uid, "hero");
  if (!text) return "";
  auto json = base::ParseJson(*text);
  if (!json || !json->contains("ListHero")) return "";
  for (const auto& hero : (*json)["ListHero"]) {
    if (base::WriteJson(hero["id"]) == std::to_string(heroId) && hero.contains(field)) {
      return base::WriteJson(hero[field]);
    }
  }
  return "";
}
