#pragma once
// The whole client against the in-process devserver for the popups that a player opens from the
// lobby and the HUD: a new guest in the game scene past the tutorial with the end-of-service notice
// closed, and what tests of those popups read (labels, fills, rows, the saves sent and the
// categories they carried, the admin interface).
#include <gtest/gtest.h>

#include <httplib.h>

#include <set>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/records/GuideMissionData.h"
#include "data/records/UserData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RichText.h"
#include "engine/Text.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"
#include "server/NetworkManager.h"
#include "tests/e2e/TitleFixture.h"

class PopupGame : public TitleGame {
 public:
  using TitleGame::TitleGame;
  using Categories = std::set<std::string>;

  void EnterGame(const std::string& nickname = "PopupKnight") {
    ASSERT_NO_FATAL_FAILURE(EnterAsNewGuest(nickname));
    ASSERT_TRUE(StepUntil([] { return InGameManager::Battle() != nullptr; }, 10));
    ASSERT_NE(LobbyUI::Instance(), nullptr);
    ASSERT_NE(InGameUI::Instance(), nullptr);
    // Past the tutorial: every tab and HUD button is open.
    UserData* user = DataManager::User();
    user->guideMission = GuideMissionData(10020);
    user->guideMission->UpdateSpecData();
    user->stage = 40;
    LobbyUI::Instance()->CheckLockTab();
    InGameUI::Instance()->UpdateData();
    ASSERT_TRUE(Settle());
  }

  // Presses `path` and waits until the popup of `type` is on show with its animation done.
  bool Open(const std::string& path, ePopupType type) {
    if (!Click(path) || !WaitForPopup(type)) return false;
    StepSeconds(0.3);
    return Settle();
  }
  bool Close(ePopupType type) {
    engine::Node* root = PopupManager::Parent();
    for (size_t i = 0; root && i < root->ChildCount(); ++i) {
      engine::Node* node = root->GetChild(i);
      PopupBase* popup = node->GetComponent<PopupBase>();
      if (popup && popup->popupType == type && popup->IsShown()) {
        const bool clicked = Click("Popup/" + node->name + "/Close");
        StepSeconds(0.3);
        return clicked;
      }
    }
    return false;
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

  // Holds the device clock still for the test, moved by Advance.
  class FixedClock {
   public:
    FixedClock() : ticks_(base::DateTime::SystemClockTicks()) {
      previous_ = base::DateTime::SetClock([this] { return ticks_; });
    }
    ~FixedClock() { base::DateTime::SetClock(previous_); }
    void Advance(double seconds) { ticks_ += static_cast<int64_t>(seconds * 10'000'000); }

   private:
    int64_t ticks_;
    base::DateTime::Clock previous_;
  };

  engine::Node* Node(const std::string& path) { return GetEngine().FindByPath(path); }
  // The label's text as the player reads it (tags applied, escaped markup shown as typed).
  std::string Shown(const std::string& path) {
    engine::Node* n = Node(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    if (!text) return "<no text at " + path + ">";
    std::string out;
    for (const auto& run : engine::RichText::Parse(text->text, text->color, text->fontSize, text->richText)) {
      out += run.text;
    }
    return out;
  }
  // Active children of a list's content.
  int Rows(const std::string& content) {
    engine::Node* n = Node(content);
    if (!n) return -1;
    int count = 0;
    for (size_t i = 0; i < n->ChildCount(); ++i) count += n->GetChild(i)->activeSelf() ? 1 : 0;
    return count;
  }

  size_t Saves() { return RequestsTo("users/data/save").size(); }
  std::string LastSave() {
    auto saves = RequestsTo("users/data/save");
    return saves.empty() ? std::string() : saves.back().body;
  }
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
  int32_t Uid() { return DataManager::User()->uid; }

  // The devserver's admin interface, with the run's secret.
  httplib::Client Admin() {
    httplib::Client client(ServerUrl().substr(0, ServerUrl().find('/', 8)));
    client.set_default_headers({{devserver::DevServer::kAdminSecretHeader, Server().AdminSecret()}});
    return client;
  }
};
