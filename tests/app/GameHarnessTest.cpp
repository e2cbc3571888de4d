#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/GameServicesSignInStandIn.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/SocialAppEventsStandIn.h"
#include "platform/WebClient.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "tests/support/GameHarness.h"

namespace {

// A tiny scene in place of the title: pressing "Probe/Send" asks the game server for its clock
// ("time"); the reply shows "Probe/Done".
void BuildProbe(engine::Engine& e, const std::string& serverUrl) {
  e.RegisterScene(0, [&e, serverUrl](engine::Scene&) {
    engine::Node* probe = engine::UiBuilder::CreateCanvas(e, "Probe");
    engine::UiBuilder::CreateButton(probe, "Send", "Send")->onClick.Add([&e, serverUrl] {
      platform::WebClient::Current().Post(serverUrl + "time", {{"Content-Type", "application/json"}},
                                          R"({"probe":1})", [&e](const platform::WebResponse& r) {
                                            if (r.Succeeded()) e.FindByPath("Probe/Done")->SetActive(true);
                                          });
    });
    engine::UiBuilder::CreateText(probe, "Done", "Done")->GetNode()->SetActive(false);
  });
}

TEST(GameHarnessTest, BootsTheWiredClientAgainstTheDevserver) {
  GameHarness::Options options;
  options.language = 6;  // DE
  GameHarness game(options);
  BuildProbe(game.GetEngine(), game.ServerUrl());
  game.Boot();

  // Wiring: the data folder, the starting language, the addresses and the reachability.
  platform::PreferenceStore& store = platform::PreferenceStore::Current();
  EXPECT_EQ(std::filesystem::path(store.DataDir()), game.DataDir());
  EXPECT_EQ(store.GetInt("LANGUAGE"), 6);
  EXPECT_EQ(std::string(std::getenv("TAVRIN_SERVER")), game.ServerUrl());
  EXPECT_NE(std::string(std::getenv("TAVRIN_CDN")).find("{0}"), std::string::npos);
  EXPECT_EQ(platform::NetworkReachability::Override(), true);

  // A press reaches the server; its reply comes back through the frame's pump.
  EXPECT_FALSE(game.IsActive("Probe/Done"));
  ASSERT_TRUE(game.Click("Probe/Send"));
  EXPECT_TRUE(game.StepUntil([&] { return game.IsActive("Probe/Done"); }, 1.0));
  auto received = game.RequestsTo("time");
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].body, R"({"probe":1})");

  // Screenshots land in the build tree, one folder per test.
  ASSERT_TRUE(game.Screenshot("probe"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(TAVRIN_BUILD_DIR) / "screenshots" /
                                      "GameHarnessTest.BootsTheWiredClientAgainstTheDevserver" / "probe.png"));
}

TEST(GameHarnessTest, RunsScriptsAndSteppedTimeAgainstTheProbe) {
  GameHarness game;
  BuildProbe(game.GetEngine(), game.ServerUrl());
  game.Boot();
  double start = game.GetApp().Host().RealTime();
  EXPECT_EQ(game.RunScript("wait 2\nclick Probe/Send\nwaitfor Probe/Done 1\nscreenshot done\n"),
            engine::ScriptRunner::State::Finished);
  // Two seconds of game time, not of the wall clock; the reply took no game time.
  EXPECT_NEAR(game.GetApp().Host().RealTime() - start, 2.0, 3.0 / 60.0);
  EXPECT_EQ(game.RequestsTo("time").size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(game.ScreenshotDir() / "done.png"));
  EXPECT_FALSE(game.GetEngine().IsQuitting());
}

TEST(GameHarnessTest, StandInsAreFreshAndScriptable) {
  GameHarness::Options options;
  options.signIn.answer = platform::GameServicesSignInStandIn::Answer::Refuse;
  GameHarness game(options);
  EXPECT_EQ(&platform::GameServicesSignIn::Current(), &game.SignIn());
  EXPECT_EQ(game.SignIn().GetSettings().answer, platform::GameServicesSignInStandIn::Answer::Refuse);
  EXPECT_EQ(&platform::SocialAppEvents::Current(), &game.AppEvents());
  EXPECT_TRUE(game.AppEvents().Calls().empty());
  EXPECT_EQ(platform::DeviceInfo::Runtime(), platform::RuntimeKind::Desktop);
}

}  // namespace
