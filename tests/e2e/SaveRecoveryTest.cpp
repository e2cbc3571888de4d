// Saves that fail, through the whole client and the devserver: a server code inside a successful
// reply, a new account whose first save is given up, and saves held back until the network returns
// or the game quits.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/Json.h"
#include "base/Log.h"
#include "platform/NetworkReachability.h"
#include "tests/e2e/TitleFixture.h"

namespace {

using devserver::Fault;

std::vector<std::string> CategoriesOf(const devserver::LoggedRequest& request) {
  std::vector<std::string> out;
  auto body = base::ParseJson(request.body);
  if (!body) return out;
  for (const auto& item : (*body)["data_list"]) out.push_back(item["category"].get<std::string>());
  return out;
}

// The nickname in the account record the server holds ("<none>" without one).
std::string StoredNickName(TitleGame& game, int32_t uid) {
  auto text = game.Server().StoredCategory(uid, "user");
  auto user = text ? base::ParseJson(*text) : std::nullopt;
  return user && user->contains("nickName") ? (*user)["nickName"].get<std::string>() : "<none>";
}

// Signed in as a new guest whose account the server holds; returns the uid.
int32_t SignedIn(TitleGame& game) {
  game.SignInAsGuest();
  EXPECT_TRUE(game.Settle());
  return DataManager::User() ? DataManager::User()->uid : 0;
}

// Changes the nickname and saves the account record while the server fails every save; returns
// once the save has been given up (the first send and ten retries, 27.5 s).
void SaveNickNameUntilGivenUp(TitleGame& game, const std::string& nickName) {
  game.Server().InjectFault("users/data/save", Fault::Status(503), DataManager::SAVE_RETRY_MAX + 1);
  DataManager::User()->nickName = nickName;
  DataManager::Instance()->SaveData(eDataType::User);
  ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, 40.0));
  EXPECT_EQ(game.Toast(), LanguageManager::Instance()->GetSaveFailedText());
}

}  // namespace

TEST(SaveRecoveryTest, AServerErrorCodeInASuccessfulReplyIsSentAgainAndStored) {
  TitleGame game;
  const int32_t uid = SignedIn(game);
  game.Server().ClearRequestLog();
  // The server answers HTTP 200 with code 500 and stores nothing.
  game.Server().InjectFault("users/data/save", Fault::RawBody(R"({"code":500,"msg":"internal error","data":null})"));
  DataManager::User()->nickName = "Retried";
  DataManager::Instance()->SaveData(eDataType::User);
  ASSERT_TRUE(game.StepUntil([&] { return game.RequestsTo("users/data/save").size() == 2u; }, 2.0));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(StoredNickName(game, uid), "Retried");
  EXPECT_EQ(DataManager::Instance()->SaveRetryCount(), 0);
}

TEST(SaveRecoveryTest, ANewAccountWhoseFirstSaveIsGivenUpStillLoadsAtTheNextLaunch) {
  TitleGame game;
  // The server is down while the account is made: its save of every category is given up.
  game.Server().InjectFault("users/data/save", Fault::Status(503), DataManager::SAVE_RETRY_MAX + 1);
  game.SignInAsGuest();
  ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, 40.0));
  EXPECT_EQ(game.RequestsTo("users/data/save").size(), 11u);
  // Back up, a save of the time record alone (the coin bonus's) carries every category.
  DataManager::Instance()->SaveData(eDataType::Time);
  ASSERT_TRUE(game.Settle());
  auto saves = game.RequestsTo("users/data/save");
  ASSERT_EQ(saves.size(), 12u);
  EXPECT_EQ(saves.back().status, 200);
  EXPECT_EQ(CategoriesOf(saves.back()).size(), 15u);
  // So the next launch finds the account record and loads.
  game.Relaunch();
  ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
  ASSERT_TRUE(game.Click("Title/GuestLogin"));
  EXPECT_TRUE(game.WaitFor("Title/Start"));
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Common));
}

TEST(SaveRecoveryTest, AGivenUpSaveIsSentAgainWhenTheNetworkComesBack) {
  TitleGame game;
  const int32_t uid = SignedIn(game);
  ASSERT_NO_FATAL_FAILURE(SaveNickNameUntilGivenUp(game, "Patient"));
  EXPECT_EQ(StoredNickName(game, uid), "");
  platform::NetworkReachability::SetOverride(false);
  game.StepSeconds(4.0);
  platform::NetworkReachability::SetOverride(true);
  EXPECT_TRUE(game.StepUntil([&] { return StoredNickName(game, uid) == "Patient"; }, 3.05));
}

TEST(SaveRecoveryTest, QuittingWithAHeldBackSaveTriesOnceMore) {
  TitleGame game;
  const int32_t uid = SignedIn(game);
  ASSERT_NO_FATAL_FAILURE(SaveNickNameUntilGivenUp(game, "Leaving"));
  game.GetEngine().Quit();
  game.StepFrames(1);
  // The request is out before the program ends; the server stores it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (StoredNickName(game, uid) != "Leaving" && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::yield();
  }
  EXPECT_EQ(StoredNickName(game, uid), "Leaving");
}

// The web client goes with the program: quitting waits, up to its bound, for the answers of the
// saves in flight and of the save the quit itself sends.
TEST(SaveRecoveryTest, QuittingWaitsABoundedTimeForTheSavesInFlight) {
  constexpr double kWait = 0.5;
  struct Case {
    const char* name;
    int answerMs;  // the server answers each save this long after storing it
    bool answered;
  };
  const Case cases[] = {
      {"answered within the wait", 100, true},
      {"answered after it", 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TitleGame::Options options;
    options.quitSaveWaitSeconds = kWait;
    TitleGame game(options);
    SignedIn(game);
    // Held back, so that the quit sends it again, after a save still in flight as the player quits.
    // Both are stored and answered late with an error code, which the game logs when it arrives.
    ASSERT_NO_FATAL_FAILURE(SaveNickNameUntilGivenUp(game, "Leaving"));
    Fault late = Fault::Code(500);
    late.delayMs = c.answerMs;
    game.Server().InjectFault("users/data/save", late, 2);
    const size_t sent = game.RequestsTo("users/data/save").size();
    DataManager::Instance()->SaveData(eDataType::Time);
    base::LogCapture log;
    game.GetEngine().Quit();
    game.StepFrames(1);
    const auto start = std::chrono::steady_clock::now();
    game.GetApp().Shutdown();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    size_t answers = 0;
    for (const auto& line : log.Lines()) answers += line.text.find("Save failed (state 1, result 500)") != std::string::npos;
    EXPECT_EQ(game.RequestsTo("users/data/save").size(), sent + 2);
    if (c.answered) {
      EXPECT_EQ(answers, 2u);
      EXPECT_LT(took, kWait);
    } else {
      EXPECT_EQ(answers, 0u);
      EXPECT_GE(took, kWait);
      EXPECT_LT(took, kWait + 1.0);
      EXPECT_TRUE(log.Contains("Quit: 2 save(s) still unanswered after 0.5 s", base::LogLevel::Warning));
    }
  }
}
