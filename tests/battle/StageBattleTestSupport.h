#pragma once
// The whole battle headless: the sample spec and configuration, a new account loaded, the rule
// managers, recording HUD, lobby and popup stand-ins, and the game scene's battle as the game
// builds it. Frames are stepped at a fixed 1/30 s; the trace of the battle is kept in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/Json.h"
#include "base/Random.h"
#include "battle/BattleController.h"
#include "battle/BattleScene.h"
#include "battle/BattleTrace.h"
#include "battle/InGameManager.h"
#include "battle/ObjectPoolManager.h"
#include "battle/StageBattleController.h"
#include "battle/UnitHero.h"
#include "data/MissionManager.h"
#include "data/QuestManager.h"
#include "data/RewardManager.h"
#include "data/records/ConfigData.h"
#include "data/records/UserData.h"
#include "engine/Scene.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/data/DataTestSupport.h"
#include "tests/support/ContentFiles.h"

namespace battletest {

class RecordingHud : public InGameUI {
  ENGINE_COMPONENT(RecordingHud)

 public:
  std::vector<std::string> calls;
  void SetWaveInfo(const std::string& bossName) override { calls.push_back("wave " + bossName); }
  void ShowHideBossInfo(bool isShow) override { calls.push_back(std::string("bossinfo ") + (isShow ? "1" : "0")); }
  void ShowHideSkillBg(bool isShow) override { calls.push_back(std::string("skillbg ") + (isShow ? "1" : "0")); }
  void ShowHideGameDimmed(bool isShow, float) override { calls.push_back(std::string("dim ") + (isShow ? "1" : "0")); }
};

class StageBattleFixture : public DataManagerTestBase {
 protected:
  static constexpr double kStep = 1.0 / 30.0;

  void SetUp() override {
    DataManagerTestBase::SetUp();
    // The battle scene brings the real in-game manager.
    engine::DestroyImmediate(battle);
    battle = nullptr;
    auto specPath = ContentFiles::SpecFile();
    auto configPath = ContentFiles::ConfigFile();
    if (!specPath || !configPath) GTEST_SKIP() << "no sample spec or configuration";
    ASSERT_TRUE(spec.Load(*ContentFiles::ReadText(*specPath)));
    base::Json config = base::Json::parse(*ContentFiles::ReadText(*configPath));
    std::vector<ConfigData> rows;
    std::string error;
    ASSERT_TRUE(base::FromJsonText(config["config"].dump(), rows, &error)) << error;
    manager->SetConfig(rows);
    ASSERT_TRUE(Load(R"({"UserData":null})"));
    DataManager::User()->isIntroView = false;
    // The server holds the new account from here on, so later saves carry only their categories.
    for (RecordedSave& save : saves) {
      if (save.answer) save.answer(NetworkState::NORMAL, 200);
    }
    saves.clear();
    Seed(1);
    BattleTrace::SetSink([this](const std::string& line) { trace.push_back(line); });

    engine::Node* rules = host.GetEngine().CreateNode("Rules");
    rules->AddComponent<RewardManager>();
    rules->AddComponent<QuestManager>();
    rules->AddComponent<MissionManager>();
    hud = host.GetEngine().CreateNode("Hud")->AddComponent<RecordingHud>();
  }

  void TearDown() override {
    if (HasFailure() && std::getenv("TAVRIN_DUMP_TRACE") != nullptr) {
      for (const auto& line : trace) std::fprintf(stderr, "%s\n", line.c_str());
    }
    BattleTrace::Close();
    DataManagerTestBase::TearDown();
  }

  static void Seed(uint64_t seed) {
    base::Random::Gameplay().Seed(seed);
    base::Random::Cosmetic().Seed(seed + 99);
  }

  // Builds the battle and steps until the stage battle runs.
  void StartBattle() {
    // The game scene's own manager takes the place of the data tests' stand-in.
    if (battle != nullptr) {
      host.GetEngine().DestroyImmediate(battle);
      battle = nullptr;
    }
    BattleScene::Build(host.GetEngine().ActiveScene());
    for (int i = 0; i < 10 && InGameManager::Battle() == nullptr; ++i) Step();
    ASSERT_NE(InGameManager::Battle(), nullptr);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) host.Step(kStep);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }

  // Steps until `done` holds, at most `seconds` of game time; false when it never did.
  template <class F>
  bool StepUntil(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static StageBattleController* Stage() { return dynamic_cast<StageBattleController*>(InGameManager::Battle()); }

  int CountTrace(const std::string& event) const {
    int n = 0;
    for (const auto& line : trace) {
      if (line.find(" " + event + " ") != std::string::npos) ++n;
    }
    return n;
  }

  std::vector<std::string> trace;
  RecordingHud* hud = nullptr;
};

}  // namespace battletest
