#pragma once
// The whole client against the in-process devserver, with the title scene and the popups as the
// game builds them; tests press what a player presses ("Popup/Common/Confirm").
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/DontDestroyObject.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "data/LanguageManager.h"
#include "popups/PopupBase.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/PopupNickName.h"
#include "popups/ToastPop.h"
#include "server/NetworkManager.h"
#include "tests/support/GameHarness.h"

// Counts the popups the title opens and closes (the popups themselves are the game's).
class PopupLog {
 public:
  PopupLog() {
    shownId_ = PopupManager::ShowPopupHelpEvent.Add([this](ePopupType t) { shown.push_back(t); });
    hiddenId_ = PopupManager::HidePopupHelpEvent.Add([this](ePopupType t) { hidden.push_back(t); });
  }
  ~PopupLog() {
    PopupManager::ShowPopupHelpEvent.Remove(shownId_);
    PopupManager::HidePopupHelpEvent.Remove(hiddenId_);
  }
  int TimesShown(ePopupType type) const {
    int n = 0;
    for (ePopupType t : shown) n += t == type ? 1 : 0;
    return n;
  }
  std::vector<ePopupType> shown;
  std::vector<ePopupType> hidden;

 private:
  base::ListenerId shownId_ = 0;
  base::ListenerId hiddenId_ = 0;
};

class TitleGame : public GameHarness {
 public:
  explicit TitleGame(Options options = {}) : GameHarness(std::move(options)) {}

  PopupLog popups;

  // The popup of that kind is on show (not hidden, not fading out).
  static bool IsShown(ePopupType type) {
    for (engine::Node* node : Nodes()) {
      PopupBase* popup = node->GetComponent<PopupBase>();
      if (popup && popup->popupType == type && popup->IsShown()) return true;
    }
    return false;
  }
  // The common dialog on show, or nullptr.
  static PopupCommon* Common() {
    for (engine::Node* node : Nodes()) {
      PopupCommon* popup = node->GetComponent<PopupCommon>();
      if (popup && popup->IsShown()) return popup;
    }
    return nullptr;
  }
  static std::string CommonMessage() {
    PopupCommon* popup = Common();
    return popup && popup->textMsg ? popup->textMsg->text : std::string("<no common popup>");
  }
  // The toast's text while it is up, else "".
  std::string Toast() {
    ToastPop* toast = ToastPop::Instance();
    if (!toast || !toast->GetNode()->activeInHierarchy() || !toast->textMsg) return "";
    return toast->textMsg->text;
  }
  static std::string Text(LanguageID id) {
    return LanguageManager::Instance() ? LanguageManager::Instance()->GetText(id) : std::string();
  }

  bool WaitFor(const std::string& path, double seconds = 10.0) {
    return StepUntil([&] { return IsActive(path); }, seconds);
  }
  bool WaitForPopup(ePopupType type, double seconds = 10.0) {
    return StepUntil([&] { return IsShown(type); }, seconds);
  }
  // Until no popup covers the screen (the last one has faded out).
  bool WaitForClearScreen(double seconds = 2.0) {
    return StepUntil([&] { return !IsActive("Popup/Dim"); }, seconds);
  }
  // A new player's prologue (after the intro movie), skipped from the lobby as a player would, up
  // to the stage battle, with the end-of-service notice that the stage opens closed again.
  void SkipIntro() {
    ASSERT_TRUE(Click("Lobby/Intro/Skip"));
    ASSERT_TRUE(WaitFor("Popup/Common/Confirm"));
    StepSeconds(0.5);
    ASSERT_TRUE(Click("Popup/Common/Confirm"));
    ASSERT_TRUE(WaitFor("Popup/End/Close", 10));
    StepSeconds(0.5);
    ASSERT_TRUE(Click("Popup/End/Close"));
    ASSERT_TRUE(WaitForClearScreen());
    ASSERT_TRUE(StepUntil([&] { return !IsActive("Hud/GameDimmed"); }, 3)) << "the stage battle's reveal";
  }
  // A new guest named `nickname` through the title, the nickname popup and the end-of-service
  // notice, past the prologue, up to the stage battle running in the game scene.
  void EnterAsNewGuest(const std::string& nickname) {
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    ASSERT_TRUE(Click("Title/Start"));
    ASSERT_TRUE(WaitFor("Popup/NickName/Input"));
    StepSeconds(0.5);
    ASSERT_TRUE(Click("Popup/NickName/Input"));
    ASSERT_TRUE(Type(nickname));
    ASSERT_TRUE(Click("Popup/NickName/Confirm"));
    ASSERT_TRUE(WaitFor("Popup/End/Close", 20));
    StepSeconds(0.5);
    ASSERT_TRUE(Click("Popup/End/Close"));
    ASSERT_TRUE(WaitForClearScreen());
    ASSERT_NO_FATAL_FAILURE(SkipIntro());
  }
  // Boots (when not yet done), waits for the guest button, presses it and waits for Start.
  void SignInAsGuest() {
    if (!booted_) Boot();
    ASSERT_TRUE(WaitFor("Title/GuestLogin")) << "no sign-in buttons";
    ASSERT_TRUE(Click("Title/GuestLogin"));
    ASSERT_TRUE(WaitFor("Title/Start")) << "no start button";
    ASSERT_TRUE(WaitForClearScreen());
  }
  void Boot() {
    booted_ = true;
    GameHarness::Boot();
  }
  // As the next launch: fresh managers over the same preferences and server.
  void Relaunch() {
    DontDestroyObject* root = DontDestroyObject::Instance();
    ASSERT_NE(root, nullptr);
    root->Clear();
    GetEngine().LoadScene(0);
    StepFrames(2);
  }
  int ActiveScene() { return GetEngine().ActiveSceneIndex(); }

  static std::string SpecText() {
    std::ifstream in(std::string(TAVRIN_CONTENT_DIR) + "/spec/tavrinhold-spec-1.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static std::vector<engine::Node*> Nodes() {
    std::vector<engine::Node*> out;
    if (engine::Node* root = PopupManager::Parent()) {
      for (size_t i = 0; i < root->ChildCount(); ++i) out.push_back(root->GetChild(i));
    }
    return out;
  }

  bool booted_ = false;
};
