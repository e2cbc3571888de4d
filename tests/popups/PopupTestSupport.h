#pragma once
// What the popup tests share: a headless host whose scene holds the localisation manager (with
// the content's spec, in English), the popup root made by the manager, and a screen beneath the
// popups with one button that counts its presses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupNickName.h"
#include "tests/data/TempPreferenceStore.h"
#include "tests/support/ContentFiles.h"

class PopupTest : public ::testing::Test {
 public:
  void SetUp() override {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", "en_US.UTF-8", 1);
    auto path = ContentFiles::SpecFile();
    ASSERT_TRUE(path);
    auto text = ContentFiles::ReadText(*path);
    ASSERT_TRUE(text);
    ASSERT_TRUE(spec.Load(*text));
    SpecDataManager::SetInstance(&spec);
    NewHost();
  }

  void TearDown() override {
    host.reset();
    SpecDataManager::SetInstance(nullptr);
    PopupNickName::SetNickNameSender(nullptr);
    PopupManager::ShowPopupHelpEvent.RemoveAll();
    PopupManager::HidePopupHelpEvent.RemoveAll();
    PopupManager::HidePopupEvent.RemoveAll();
    PopupManager::CompleteLayer.RemoveAll();
  }

  // A fresh engine with fresh managers.
  void NewHost() {
    host.reset();
    host = std::make_unique<engine::HeadlessHost>();
    playClicks = 0;
    engine::Engine& e = host->GetEngine();
    e.RegisterScene(0, [this, &e](engine::Scene&) {
      engine::Node* services = e.CreateNode("Services");
      language = services->AddComponent<LanguageManager>();
      language->badNames = {"admin"};
      engine::Node* screen = engine::UiBuilder::CreateCanvas(e, "Screen");
      engine::UiBuilder::CreateButton(screen, "Play", "Play", {400, 120})->onClick.Add([this] { ++playClicks; });
      manager = PopupManager::Create(e);
    });
    host->Start(0);
    host->Step(1.0 / 60);
  }

  // Frames at 60 per second of real time.
  void Run(double seconds) { host->RunSeconds(seconds, 1.0 / 60); }

  engine::Node* Find(const std::string& path) { return host->GetEngine().FindByPath(path); }
  // On screen: the popup's node is active (it may still be fading).
  bool Visible(const std::string& path) {
    engine::Node* n = Find(path);
    return n && n->activeInHierarchy();
  }
  float Alpha(const std::string& path) {
    engine::Node* n = Find(path);
    return n ? engine::CanvasGroup::AlphaAt(n) : -1.0f;
  }
  engine::UiResult Click(const std::string& path) { return host->GetUi().ClickPath(path); }

  TempPreferenceStore prefs;
  SpecDataManager spec;
  std::unique_ptr<engine::HeadlessHost> host;
  LanguageManager* language = nullptr;
  PopupManager* manager = nullptr;
  int playClicks = 0;
};
