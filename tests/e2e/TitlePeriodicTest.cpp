// The server client's periodic checks and lifecycle while the game runs: the version every 600 s
// (a new spec version asks for a restart), reachability every 3 s, the mailbox every 60 s once
// the player's data is loaded, pause and resume; all on real time.
#include <gtest/gtest.h>

#include "data/Preference.h"
#include "platform/NetworkReachability.h"
#include "tests/e2e/TitleFixture.h"

namespace {

// Into the game scene as a named guest who has seen the intro.
void EnterGame(TitleGame& game) {
  game.SignInAsGuest();
  DataManager::User()->nickName = "Knight";
  DataManager::User()->isIntroView = false;
  ASSERT_TRUE(game.Click("Title/Start"));
  ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == 1; }, 1.0));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::End, 1.0));
  ASSERT_TRUE(game.Settle());
}

}  // namespace

TEST(TitlePeriodicTest, NewSpecVersionWhileInTheGameRestartsAtTheTitle) {
  TitleGame game;
  EnterGame(game);
  game.GetEngine().GetClock().SetTimeScale(0.0f);  // the battle's speed does not matter
  game.Server().SetSpecVersion(2);
  game.Server().ClearRequestLog();
  game.GetApp().Host().RunSeconds(590.0, 0.25);  // long frames: the count is real time either way
  EXPECT_TRUE(game.RequestsTo("version").empty());
  ASSERT_TRUE(game.StepUntil([&] { return !game.RequestsTo("version").empty(); }, 15.0));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common, 1.0));
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetNeedNewVersionText());
  EXPECT_FALSE(game.IsActive("Popup/Common/Cancel"));
  // The popup waits for the player; the checks go on counting.
  EXPECT_EQ(NetworkManager::Instance()->checkVersionTime, 0.0f);

  engine::Ref<NetworkManager> oldClient(NetworkManager::Instance());
  engine::Ref<DataManager> oldData(DataManager::Instance());
  game.GetEngine().GetClock().SetTimeScale(1.0f);
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Common/Confirm"));
  game.StepFrames(2);
  EXPECT_EQ(game.ActiveScene(), 0);
  EXPECT_FALSE(oldClient);
  EXPECT_FALSE(oldData);
  ASSERT_NE(NetworkManager::Instance(), nullptr);
  EXPECT_FALSE(NetworkManager::Instance()->HasToken());
  EXPECT_FALSE(DataManager::IsDataLoaded());
  // The fresh title asks for spec 2 (there is no such file here, so it offers a retry).
  ASSERT_TRUE(game.StepUntil([&] { return !game.RequestsTo("/tavrinhold-spec-2").empty(); }, 5.0));
}

TEST(TitlePeriodicTest, SameSpecVersionChangesNothingAndRestartsTheCount) {
  TitleGame game;
  game.SignInAsGuest();
  game.Server().ClearRequestLog();
  game.GetApp().Host().RunSeconds(601.0, 0.25);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.RequestsTo("version").size(), 1u);
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Common));
  EXPECT_LT(NetworkManager::Instance()->checkVersionTime, 5.0f);
  EXPECT_GE(NetworkManager::Instance()->checkVersionTime, 0.0f);
}

TEST(TitlePeriodicTest, NetworkComingBackChecksTheVersionWithinThreeSeconds) {
  TitleGame game;
  game.SignInAsGuest();
  game.StepSeconds(4.0);
  EXPECT_TRUE(NetworkManager::Instance()->isNetwork);
  platform::NetworkReachability::SetOverride(false);
  game.StepSeconds(10.0);
  EXPECT_FALSE(NetworkManager::Instance()->isNetwork);
  game.Server().ClearRequestLog();
  platform::NetworkReachability::SetOverride(true);
  ASSERT_TRUE(game.StepUntil([&] { return !game.RequestsTo("version").empty(); }, 3.05));
  game.StepSeconds(10.0);
  EXPECT_EQ(game.RequestsTo("version").size(), 1u);
}

TEST(TitlePeriodicTest, MailboxWaitsForThePlayerDataThenFeedsTheBadgeCount) {
  TitleGame game;
  game.Boot();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  game.StepSeconds(90.0);  // not signed in: no poll
  EXPECT_TRUE(game.RequestsTo("postbox/list").empty());
  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitFor("Title/Start"));
  const int32_t uid = DataManager::User()->uid;
  for (int i = 0; i < 3; ++i) {
    devserver::Mail mail;
    mail.uid = uid;
    mail.rewardType = "jewel";
    mail.title = "gift";
    game.Server().AddMail(mail);
  }
  game.StepSeconds(59.0);
  EXPECT_TRUE(game.RequestsTo("postbox/list").empty());
  ASSERT_TRUE(game.StepUntil([&] { return !game.RequestsTo("postbox/list").empty(); }, 2.0));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(Preference::LoadPreference(Pref::EXIST_POST, int32_t{-1}), 3);
  // A failed poll keeps the count.
  game.Server().InjectFault("postbox/list", devserver::Fault::Status(500));
  game.StepSeconds(61.0);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.RequestsTo("postbox/list").size(), 2u);
  EXPECT_EQ(Preference::LoadPreference(Pref::EXIST_POST, int32_t{-1}), 3);
}

TEST(TitlePeriodicTest, ResumeRefreshesTheClockAndChecksTheVersionOnlyAfterAPause) {
  TitleGame game;
  game.Boot();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  // The resume the platform sends at start: the clock, no version check of its own.
  EXPECT_EQ(game.RequestsTo("time").size(), 1u);
  EXPECT_EQ(game.RequestsTo("version").size(), 1u);  // the title's
  game.Server().ClearRequestLog();
  game.GetApp().Host().Pause();
  game.StepFrames(1);
  EXPECT_TRUE(NetworkManager::Instance()->needCheckVersion);
  game.GetApp().Host().Resume();
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.RequestsTo("time").size(), 1u);
  EXPECT_EQ(game.RequestsTo("version").size(), 1u);
  // Offline at resume: neither.
  game.Server().ClearRequestLog();
  platform::NetworkReachability::SetOverride(false);
  game.GetApp().Host().Resume();
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_TRUE(game.RequestsTo("time").empty());
  EXPECT_FALSE(NetworkManager::Instance()->isNetwork);
}
