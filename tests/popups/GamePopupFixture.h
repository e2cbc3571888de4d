#pragma once
// A new guest in the game scene, past the tutorial, for the popups the HUD opens: the tests press
// the HUD's buttons and the popups' own, and read the data manager, the screen and the saves the
// devserver received (by the categories they carried).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/GuideMissionData.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"
#include "server/NetworkManager.h"
#include "tests/e2e/TitleFixture.h"

class PopupGame : public TitleGame {
 public:
  using TitleGame::TitleGame;
  using Categories = std::set<std::string>;

  void EnterGame() {
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    ASSERT_TRUE(Click("Title/Start"));
    ASSERT_TRUE(WaitFor("Popup/NickName/Input"));
    StepSeconds(0.5);
    ASSERT_TRUE(Click("Popup/NickName/Input"));
    ASSERT_TRUE(Type("QuestKnight"));
    ASSERT_TRUE(Click("Popup/NickName/Confirm"));
    ASSERT_TRUE(WaitFor("Popup/End/Close", 20));
    StepSeconds(0.5);
    ASSERT_TRUE(Click("Popup/End/Close"));
    ASSERT_TRUE(WaitForClearScreen());
    ASSERT_TRUE(StepUntil([] { return InGameManager::Battle() != nullptr; }, 10));
    // Past the tutorial: every HUD button shows.
    UserData* user = DataManager::User();
    user->guideMission = GuideMissionData(10020);
    user->guideMission->UpdateSpecData();
    user->stage = 40;
    LobbyUI::Instance()->CheckLockTab();
    InGameUI::Instance()->UpdateData();
    ASSERT_TRUE(Settle());
  }

  // Presses `button` and waits out the popup's show animation.
  void Open(const std::string& button) {
    ASSERT_TRUE(Click(button));
    StepSeconds(0.3);
  }
  // Closes the popup on top through `close` and waits out its fade.
  void CloseWith(const std::string& close) {
    ASSERT_TRUE(Click(close));
    StepSeconds(0.3);
    ASSERT_TRUE(Settle());
  }
  // The next frame rolls the day over.
  void RollDay() {
    DataManager::Time()->timeLastDay = static_cast<double>(NetworkManager::NowDays() - 1);
    StepFrames(1);
  }

  size_t Saves() { return RequestsTo("users/data/save").size(); }
  // The categories the save number `index` carried.
  Categories SavedCategories(size_t index) {
    Categories found;
    auto saves = RequestsTo("users/data/save");
    if (index >= saves.size()) return found;
    const std::string& body = saves[index].body;
    const std::string key = "\"category\":\"";
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
      const size_t start = at + key.size();
      found.insert(body.substr(start, body.find('"', start) - start));
    }
    return found;
  }
  Categories LastSaved() { return Saves() == 0 ? Categories{} : SavedCategories(Saves() - 1); }

  engine::Node* Node(const std::string& path) { return GetEngine().FindByPath(path); }
  std::string TextAt(const std::string& path) {
    engine::Node* n = Node(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text at " + path + ">");
  }
  float FillAt(const std::string& path) {
    engine::Node* n = Node(path);
    auto* image = n ? n->GetComponent<engine::Image>() : nullptr;
    return image ? image->fillAmount : -1.0f;
  }
};
