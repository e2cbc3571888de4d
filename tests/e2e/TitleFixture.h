#pragma once
// The whole client against the in-process devserver, with the title scene as the game builds it
// except for the popup manager and the toast, which record what the title asks of them (the
// common popup keeps its message and actions, so a test presses its buttons).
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
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "popups/PopupNickName.h"
#include "popups/ToastPop.h"
#include "server/NetworkManager.h"
#include "server/TitleScene.h"
#include "tests/support/GameHarness.h"

class RecordingCommon : public PopupCommon {
  ENGINE_COMPONENT(RecordingCommon)

 public:
  std::string message;
  std::string confirm;
  std::string cancel;
  std::function<void()> onConfirm;
  std::function<void()> onCancel;

  void SetData(const std::string&, const std::string& _message, const std::string& _confirm,
               const std::string& _cancel, std::function<void()> _callbackConfirm,
               std::function<void()> _callbackCancel, bool) override {
    message = _message;
    confirm = _confirm;
    cancel = _cancel;
    onConfirm = std::move(_callbackConfirm);
    onCancel = std::move(_callbackCancel);
  }
};

class RecordingPopups : public PopupManager {
  ENGINE_COMPONENT(RecordingPopups)

 public:
  std::vector<ePopupType> shown;
  std::vector<ePopupType> hidden;

  static RecordingPopups* Current() { return dynamic_cast<RecordingPopups*>(PopupManager::Instance()); }

  bool IsShown(ePopupType type) const {
    auto it = nodes_.find(type);
    return it != nodes_.end() && it->second && it->second->activeSelf();
  }
  int TimesShown(ePopupType type) const {
    int n = 0;
    for (ePopupType t : shown) n += t == type ? 1 : 0;
    return n;
  }
  RecordingCommon* Common() const {
    auto it = nodes_.find(ePopupType::Common);
    return it != nodes_.end() && it->second ? it->second->GetComponent<RecordingCommon>() : nullptr;
  }
  PopupNickName* NickName() const {
    auto it = nodes_.find(ePopupType::NickName);
    return it != nodes_.end() && it->second ? it->second->GetComponent<PopupNickName>() : nullptr;
  }
  // What the common popup's buttons do: close, then run the action.
  void PressConfirm() { Press(true); }
  void PressCancel() { Press(false); }

 protected:
  void ShowPopup(ePopupType type, bool) override {
    shown.push_back(type);
    engine::Ref<engine::Node>& node = nodes_[type];
    if (!node) {
      node = GetNode()->CreateChild("Popup" + std::to_string(static_cast<int>(type)));
      if (type == ePopupType::Common) node->AddComponent<RecordingCommon>();
      if (type == ePopupType::NickName) node->AddComponent<PopupNickName>();
    }
    node->SetActive(true);
  }
  void HidePopup(ePopupType type) override {
    if (!IsShown(type)) return;
    hidden.push_back(type);
    nodes_[type]->SetActive(false);
  }
  int GetStackCount() const override {
    int n = 0;
    for (const auto& [type, node] : nodes_) n += node && node->activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<engine::Node*> ActivePopups() const override {
    std::vector<engine::Node*> out;
    for (const auto& [type, node] : nodes_) {
      if (node && node->activeSelf()) out.push_back(node.Get());
    }
    return out;
  }

 private:
  void Press(bool confirm) {
    RecordingCommon* common = Common();
    ASSERT_TRUE(common && IsShown(ePopupType::Common)) << "no common popup to press";
    std::function<void()> action = confirm ? common->onConfirm : common->onCancel;
    HidePopup(ePopupType::Common);
    if (action) action();
  }

  std::map<ePopupType, engine::Ref<engine::Node>> nodes_;
};

class RecordingToast : public ToastPop {
  ENGINE_COMPONENT(RecordingToast)

 public:
  std::vector<LanguageID> shown;
  static RecordingToast* Current() { return dynamic_cast<RecordingToast*>(ToastPop::Instance()); }

 protected:
  void ShowToast(LanguageID _langID) override { shown.push_back(_langID); }
};

class TitleGame : public GameHarness {
 public:
  explicit TitleGame(Options options = {}) : GameHarness(std::move(options)) {
    GetEngine().RegisterScene(0, [](engine::Scene& scene) {
      TitleScene::Build(scene);
      engine::Engine& engine = *scene.GetEngine();
      engine::Node* popups = engine.FindByPath("DontDestroyObject/PopupManager");
      if (!popups) return;  // a root lives on: its recording managers stay
      engine.DestroyImmediate(popups);
      engine.DestroyImmediate(engine.FindByPath("DontDestroyObject/ToastPop"));
      engine::Node* root = engine.FindByPath("DontDestroyObject");
      root->CreateChild("PopupManager")->AddComponent<RecordingPopups>();
      root->CreateChild("ToastPop")->AddComponent<RecordingToast>();
    });
  }

  RecordingPopups& Popups() {
    RecordingPopups* popups = RecordingPopups::Current();
    if (!popups) throw std::runtime_error("no recording popup manager");
    return *popups;
  }
  std::vector<LanguageID> Toasts() {
    RecordingToast* toast = RecordingToast::Current();
    return toast ? toast->shown : std::vector<LanguageID>{};
  }

  bool WaitFor(const std::string& path, double seconds = 10.0) {
    return StepUntil([&] { return IsActive(path); }, seconds);
  }
  bool WaitForPopup(ePopupType type, double seconds = 10.0) {
    return StepUntil([&] { return RecordingPopups::Current() && Popups().IsShown(type); }, seconds);
  }
  // Boots (when not yet done), waits for the guest button, presses it and waits for Start.
  void SignInAsGuest() {
    if (!booted_) Boot();
    ASSERT_TRUE(WaitFor("Title/GuestLogin")) << "no sign-in buttons";
    ASSERT_TRUE(Click("Title/GuestLogin"));
    ASSERT_TRUE(WaitFor("Title/Start")) << "no start button";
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
  bool booted_ = false;
};
