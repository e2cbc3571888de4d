// Restarts at the title and the network's comings and goings: the fresh server client's first
// checks, the clock it takes, and a sign-in the server no longer knows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "base/DateTime.h"
#include "platform/NetworkReachability.h"
#include "platform/WebClient.h"
#include "tests/e2e/TitleFixture.h"

namespace {

using devserver::Fault;

// The offset a test starts from: none (it lives as long as the process).
void ResetClock() {
  NetworkManager::SetServerTime(static_cast<int64_t>((base::DateTime::UtcNow() - base::DateTime::UnixEpoch()).TotalSeconds()));
}

// Game time passes with every reply let in as it arrives.
void Wait(TitleGame& game, double seconds) {
  game.StepUntil([] { return false; }, seconds);
}

void PressConfirm(TitleGame& game) {
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Common/Confirm"));
  game.StepFrames(2);
}

}  // namespace

TEST(TitleRestartTest, WhileTheTitleDownloadsANewSpecNoCheckAsksForARestart) {
  TitleGame game;
  game.SignInAsGuest();  // spec 1 cached
  // A new spec version, whose file takes a while to arrive.
  game.Server().SetSpecVersion(2);
  Fault slow = Fault::RawBody(TitleGame::SpecText());
  slow.delayMs = 2500;
  game.Server().InjectFault(std::string(devserver::DevServer::kSpecPathPrefix) + "2.json", slow);
  game.Relaunch();  // what confirming the new-version popup does
  // Frames without waiting for the replies in flight, until the file is asked for.
  engine::HeadlessHost& host = game.GetApp().Host();
  auto until = [&](const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      host.Step(0.0);
    }
    return done();
  };
  ASSERT_TRUE(until([&] { return !game.RequestsTo("/tavrinhold-spec-2").empty(); }));
  // Seconds of game time while the file is on its way, the network dropping and coming back
  // (a version check), then only the file left in flight.
  host.RunSeconds(4.0, App::FRAME_SECONDS);
  platform::NetworkReachability::SetOverride(false);
  host.RunSeconds(4.0, App::FRAME_SECONDS);
  platform::NetworkReachability::SetOverride(true);
  host.RunSeconds(4.0, App::FRAME_SECONDS);
  ASSERT_TRUE(until([] { return platform::WebClient::Current().PendingCount() <= 1; }));
  ASSERT_EQ(platform::WebClient::Current().PendingCount(), 1u) << "the file came too soon for this test";
  EXPECT_GE(game.RequestsTo("version").size(), 2u);  // the title's and the return's
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Common)) << TitleGame::CommonMessage();
  // The download completes and the title goes on to the sign-in.
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  EXPECT_EQ(game.RequestsTo("/tavrinhold-spec-2").size(), 1u);
  EXPECT_EQ(game.popups.TimesShown(ePopupType::Common), 0);
}

TEST(TitleRestartTest, MaintenanceAfterATryAgainShowsOnePopup) {
  TitleGame game;
  game.Server().InjectFault("auth/login", Fault::Status(503));
  game.Boot();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
  devserver::GameApi::VersionStatus maintenance;
  maintenance.status = 3;
  game.Server().SetVersionStatus(maintenance);
  const int shown = game.popups.TimesShown(ePopupType::Common);
  game.Server().ClearRequestLog();
  ASSERT_NO_FATAL_FAILURE(PressConfirm(game));
  Wait(game, 10.0);
  EXPECT_EQ(game.popups.TimesShown(ePopupType::Common), shown + 1);
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetServerCheckText());
  EXPECT_EQ(game.RequestsTo("version").size(), 1u);
}

TEST(TitleRestartTest, StartedOfflineAndRetriedOnlineTheNewAccountHasTheServersTime) {
  ResetClock();
  TitleGame game;
  game.Server().SetClockSkew(100'000);  // the server is more than a day ahead of the device
  platform::NetworkReachability::SetOverride(false);
  game.Boot();
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));  // try again
  platform::NetworkReachability::SetOverride(true);
  ASSERT_NO_FATAL_FAILURE(PressConfirm(game));
  game.SignInAsGuest();
  EXPECT_NEAR(static_cast<double>(NetworkManager::GapSecond()), 100'000.0, 2.0);
  ASSERT_TRUE(DataManager::User()->createdTime.has_value());
  auto created = base::DateTime::Parse(*DataManager::User()->createdTime);
  ASSERT_TRUE(created.has_value());
  EXPECT_NEAR(static_cast<double>(created->ToUnixSeconds()), static_cast<double>(game.Server().ServerNow()), 5.0);
}

TEST(TitleRestartTest, TheNetworksReturnRefreshesTheClock) {
  ResetClock();
  TitleGame game;
  game.SignInAsGuest();
  game.Server().SetClockSkew(-50'000);
  platform::NetworkReachability::SetOverride(false);
  game.StepSeconds(4.0);
  game.Server().ClearRequestLog();
  platform::NetworkReachability::SetOverride(true);
  ASSERT_TRUE(game.StepUntil([&] { return !game.RequestsTo("time").empty(); }, 3.05));
  ASSERT_TRUE(game.Settle());
  EXPECT_NEAR(static_cast<double>(NetworkManager::GapSecond()), -50'000.0, 2.0);
  ResetClock();
}

TEST(TitleRestartTest, ASignInTheServerNoLongerKnowsSendsThePlayerBackToSignIn) {
  TitleGame game;
  game.SignInAsGuest();
  ASSERT_TRUE(game.Settle());
  // Every save is answered 401 from now on (its retries too): one popup tells the player.
  game.Server().InjectFault("users/data/save", Fault::Status(401), DataManager::SAVE_RETRY_MAX + 1);
  DataManager::User()->nickName = "Stale";
  DataManager::Instance()->SaveData(eDataType::User);
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common, 2.0));
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetNeedLoginText());
  EXPECT_FALSE(game.IsActive("Popup/Common/Cancel"));
  Wait(game, 3.0);
  EXPECT_GE(game.RequestsTo("users/data/save").size(), 3u);
  EXPECT_EQ(game.popups.TimesShown(ePopupType::Common), 1);
  ASSERT_NO_FATAL_FAILURE(PressConfirm(game));
  EXPECT_FALSE(DataManager::IsDataLoaded());

  // At the title the player's data call answered 401 offers its own try-again, alone.
  game.Server().ClearFaults();
  game.Server().InjectFault("users/lobby", Fault::Status(401));
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetTryAgainText());
  Wait(game, 1.0);
  EXPECT_EQ(game.popups.TimesShown(ePopupType::Common), 2);
  ASSERT_NO_FATAL_FAILURE(PressConfirm(game));
  game.SignInAsGuest();
  EXPECT_TRUE(DataManager::IsDataLoaded());
}
