// The title's refusals and failures: version statuses, a banned account, the server down and back,
// the platform sign-in refused or silent, the duplicated-device code.
#include <gtest/gtest.h>

#include "data/Preference.h"
#include "platform/UrlOpener.h"
#include "platform/WebClient.h"
#include "server/GameSocialManager.h"
#include "tests/e2e/TitleFixture.h"

namespace {

// An empty reason leaves bannedMsg at its default, while bannedExpired is written on each call, so
// a plain Status(1) carries an expiry of 0. Status 5 with an expiry of 0 is the lock that the
// popup words as permanent.
devserver::GameApi::VersionStatus Status(int32_t status, std::string reason = {}, int64_t expired = 0) {
  devserver::GameApi::VersionStatus s;
  s.status = status;
  if (!reason.empty()) s.bannedMsg = std::move(reason);
  s.bannedExpired = expired;
  return s;
}

// One row of the table below. A row gives its message in one of two ways: through text, a
// LanguageManager getter called when the test runs, or through expected, which wins when it isn't
// empty. A row with a null text must therefore fill in expected, as the two locked rows do, or the
// test would call through a null member pointer.
struct StatusCase {
  const char* name;
  devserver::GameApi::VersionStatus status;
  std::string (LanguageManager::*text)() const;  // the message, unless `expected` is set
  std::string expected;
  bool quits;
};

class TitleVersionStatusTest : public ::testing::TestWithParam<StatusCase> {};

}  // namespace

// Runs once for each row. The version status is set before Boot, because the title asks for it
// while booting, and the popup must then be the end of the flow until the player confirms.
TEST_P(TitleVersionStatusTest, StopsTheTitleWithItsPopup) {
  const StatusCase& c = GetParam();
  TitleGame game;
  game.Server().SetVersionStatus(c.status);
  std::vector<std::string> opened;
  // Catches the links the game would open, so that the test can read them and nothing really
  // opens. The lambda refers to the local vector, which is why the earlier launcher is kept and
  // put back at the end of the test.
  auto previous = platform::UrlOpener::SetLauncher([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game.Boot();
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
  // The getter is called only after Boot, on the LanguageManager instance that exists by then.
  const std::string expected = c.expected.empty() ? (LanguageManager::Instance()->*c.text)() : c.expected;
  EXPECT_EQ(TitleGame::CommonMessage(), expected);
  EXPECT_TRUE(game.IsActive("Popup/Common/Confirm"));
  EXPECT_FALSE(game.IsActive("Popup/Common/Cancel"));
  // The flow goes no further: no spec, no configuration, nothing to sign in with.
  game.StepSeconds(2.0);
  EXPECT_TRUE(game.RequestsTo("/tavrinhold-spec-").empty());
  EXPECT_TRUE(game.RequestsTo("config").empty());
  EXPECT_FALSE(game.IsActive("Title/GuestLogin"));

  ASSERT_TRUE(game.Click("Popup/Common/Confirm"));
  game.StepFrames(2);
  // Confirming has two outcomes: the maintenance and locked rows end the game, while the update
  // row keeps it running and opens the store page exactly once.
  EXPECT_EQ(game.GetEngine().IsQuitting(), c.quits);
  if (!c.quits) {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "market://details?id=com.quillory.app.tavrinholds");
  }
  platform::UrlOpener::SetLauncher(previous);
}

// The time left is in seconds: 90061 is one day (86400) and 3661 more, which is one hour and 61
// seconds. The text shows days and hours only, hence "01D 01H". The last argument names each run
// after its row, so row names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, TitleVersionStatusTest,
    ::testing::Values(StatusCase{"UpdateRequired", Status(1), &LanguageManager::GetNeedUpdateText, "", false},
                      StatusCase{"Maintenance", Status(3), &LanguageManager::GetServerCheckText, "", true},
                      StatusCase{"LockedForAWhile",
                                 Status(5, "cheating", 90061),
                                 nullptr,
                                 "Your account has been suspended.\nReason : cheating\nRemain Time : 01D 01H",
                                 true},
                      StatusCase{"LockedForGood",
                                 Status(5, "abuse", 0),
                                 nullptr,
                                 "Your account has been suspended.\nReason : abuse\nRemain Time : Permanent",
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

// The account has to exist before it can be banned, so a first launch creates it and a second one
// meets the ban.
TEST(TitleFailureTest, BannedAccountGetsTheLockedPopup) {
  TitleGame game;
  game.SignInAsGuest();
  const int32_t uid = DataManager::User()->uid;
  ASSERT_TRUE(game.Server().SetBanned(uid, true));
  game.Relaunch();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetAccountLockedText());
  // The request log covers both launches, so a count of one shows that the second sign-in was
  // stopped before it asked for the lobby.
  EXPECT_TRUE(game.RequestsTo("users/lobby").size() == 1u);  // only the first launch's
  // Contact closes the dialog and does nothing else; the player stays locked out.
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Common/Cancel"));
  game.StepSeconds(1.0);
  EXPECT_FALSE(game.GetEngine().IsQuitting());
  EXPECT_FALSE(game.IsActive("Title/Start"));
}

TEST(TitleFailureTest, EachFailedStepOffersTryAgainAndTheRestartRecovers) {
  // The server down for one request of each step in turn; confirming restarts the title with
  // fresh managers, and the second attempt gets through.
  for (const char* path : {"version", devserver::DevServer::kSpecFaultPath, "config", "auth/login", "users/lobby"}) {
    SCOPED_TRACE(path);
    TitleGame game;
    game.Server().InjectFault(path, devserver::Fault::Status(503));
    game.Boot();
    // The first three steps run during boot and fail unaided; the last two are reached only once
    // the guest button is clicked.
    const bool atSignIn = std::string(path) == "auth/login" || std::string(path) == "users/lobby";
    if (atSignIn) {
      ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
      ASSERT_TRUE(game.Click("Title/GuestLogin"));
    }
    ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
    EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetTryAgainText());
    EXPECT_FALSE(game.IsActive("Popup/Common/Cancel"));
    // The Ref turns false once its object is destroyed. Comparing addresses would prove less,
    // since a new manager could be allocated where the old one was.
    engine::Ref<NetworkManager> before(NetworkManager::Instance());
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Click("Popup/Common/Confirm"));
    game.StepFrames(2);
    EXPECT_FALSE(before) << "the old client lives on";
    EXPECT_NE(NetworkManager::Instance(), nullptr);
    // The fault was used up by the first attempt, so this one runs through to loaded data.
    game.SignInAsGuest();
    EXPECT_TRUE(DataManager::IsDataLoaded());
  }
}

TEST(TitleFailureTest, TheTitleShowsItsLoadingVeilWhileTheServerIsSlow) {
  // Once a server that took the connection and answered late left a bare title meanwhile.
  TitleGame game;
  game.Server().InjectFault("version", devserver::Fault::Delay(1500));
  game.Boot();
  game.StepFrames(45);  // the version request waits on the server
  // Makes sure the reply is still outstanding; without this the veil check below could run after
  // the wait was over.
  ASSERT_GT(platform::WebClient::Current().PendingCount(), 0u);
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::Loading));
  EXPECT_FALSE(game.IsActive("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  ASSERT_TRUE(game.WaitForClearScreen());
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Loading));
}

TEST(TitleFailureTest, StoredPlatformIdSignsInAtOnce) {
  GameHarness::Options options;
  options.signIn.answer = platform::GameServicesSignInStandIn::Answer::Accept;
  options.signIn.playerId = "g-123";
  options.signIn.delaySeconds = 0.2;
  TitleGame game(options);
  // Both ids are stored before Boot, so the title finds a platform id and signs in without a
  // click.
  Preference::SavePreference(Pref::SOCIAL_ID, "g-123");
  Preference::SavePreference(Pref::GUEST_ID, "old-guest");
  game.Boot();
  ASSERT_TRUE(game.WaitFor("Title/Start"));
  EXPECT_EQ(game.popups.TimesShown(ePopupType::Loading), 2);  // the sign-in, then the data
  auto logins = game.RequestsTo("auth/login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_NE(logins[0].body.find("\"auth_platform\":\"google\""), std::string::npos);
  // The request log holds ids in marked form, so the expected id goes through the same Mark before
  // the comparison.
  EXPECT_NE(logins[0].body.find("\"auth_id\":\"" + devserver::LoggedRequest::Mark("g-123") + "\""),
            std::string::npos);
  // The fallback "x" differs from the expected value, so a missing key would fail here.
  EXPECT_EQ(Preference::LoadPreference(Pref::GUEST_ID, "x"), "");
  EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, ""), "g-123");
}

TEST(TitleFailureTest, PlatformSignInRefusedOrSilentShowsTheButtons) {
  using Answer = platform::GameServicesSignInStandIn::Answer;
  for (Answer answer : {Answer::Refuse, Answer::Silent}) {
    SCOPED_TRACE(answer == Answer::Refuse ? "refused" : "silent");
    GameHarness::Options options;
    options.signIn.answer = answer;
    options.signIn.delaySeconds = 0.2;
    TitleGame game(options);
    Preference::SavePreference(Pref::SOCIAL_ID, "g-123");
    game.Boot();
    ASSERT_TRUE(game.WaitForPopup(ePopupType::Loading));
    // A refusal arrives after 0.2 s, so 2 s is ample. A silent platform ends only by the manager's
    // own timeout, so the limit is that timeout plus a second, counted after the 30 s already
    // stepped below.
    const double wait = answer == Answer::Silent ? GameSocialManager::Instance()->TIME_OUT_SEC + 1.0 : 2.0;
    if (answer == Answer::Silent) {
      game.StepSeconds(30.0);
      EXPECT_FALSE(game.IsActive("Title/GuestLogin"));  // still waiting for the platform
    }
    ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, wait));
    EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_FAIL_SOCIAL_LOGIN));
    EXPECT_TRUE(game.IsActive("Title/GuestLogin"));
    EXPECT_TRUE(game.IsActive("Title/SocialLogin"));
    // The stored id alone is not enough: without the platform's answer no login is sent.
    EXPECT_TRUE(game.RequestsTo("auth/login").empty());
    // The player can go on as a guest.
    ASSERT_TRUE(game.WaitForClearScreen());
    ASSERT_TRUE(game.Click("Title/GuestLogin"));
    ASSERT_TRUE(game.WaitFor("Title/Start"));
    EXPECT_EQ(Preference::LoadPreference(Pref::SOCIAL_ID, "x"), "");
  }
}

TEST(TitleFailureTest, DuplicatedDeviceRestartsAtTheTitle) {
  TitleGame game;
  game.SignInAsGuest();
  ASSERT_TRUE(game.Settle());
  // Injected after Settle, so that the saves of the sign-in can't use up the fault before the save
  // below.
  game.Server().InjectFault("users/data/save", devserver::Fault::Code(devserver::GameApi::kCodeOtherDevice));
  DataManager::Instance()->SaveData(eDataType::User);
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetDuplicatedDeviceText());
  engine::Ref<DataManager> before(DataManager::Instance());
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/Common/Confirm"));
  game.StepFrames(2);
  EXPECT_FALSE(before) << "the old data manager lives on";
  EXPECT_NE(DataManager::Instance(), nullptr);
  // The restart drops the loaded state along with the old manager, so the player has to sign in
  // again.
  EXPECT_FALSE(DataManager::IsDataLoaded());
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
}

TEST(TitleFailureTest, SpecLargerThanTheReplyCapOffersTryAgainAndIsNotCached) {
  TitleGame game;
  platform::WebClient::Settings settings;
  // The cap is 1,048,576 bytes. The body below has 2,097,152 bytes of padding plus 10 of JSON
  // around it, about twice the cap, and since it parses, only its size can make it fail.
  settings.maxReplyBytes = size_t{1} << 20;
  platform::WebClient::Configure(settings);
  // A valid JSON text, padded beyond the cap.
  game.Server().InjectFault(devserver::DevServer::kSpecFaultPath,
                            devserver::Fault::RawBody("{\"pad\":\"" + std::string(size_t{2} << 20, 'p') + "\"}"));
  game.Boot();
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common));
  EXPECT_EQ(TitleGame::CommonMessage(), LanguageManager::Instance()->GetTryAgainText());
  // Version and text are checked as a pair: neither may be left behind by the refused reply.
  EXPECT_EQ(Preference::LoadPreference(Pref::SPEC_VERSION, int32_t{0}), 0);
  EXPECT_TRUE(Preference::LoadPreference(Pref::SPEC_DATA, std::string()).empty());
}
