#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/HeadlessHost.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesSignInStandIn.h"
#include "server/GameSocialManager.h"

using platform::GameServicesSignInStandIn;
using Answer = GameServicesSignInStandIn::Answer;

namespace {

// One run of the login callback. The three optionals are empty when the sign-in failed, and at
// holds the host's real time on arrival.
struct Result {
  std::optional<std::string> id, name, platform;
  double at = 0.0;
};

class GameServicesSignInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRuntime = platform::DeviceInfo::Runtime();
    // In the editor runtime the manager answers by itself without asking the platform, so the
    // tests run as Desktop.
    platform::DeviceInfo::SetRuntime(platform::RuntimeKind::Desktop);
    auto standIn = std::make_unique<GameServicesSignInStandIn>();
    // Install takes ownership, so the raw pointer is fetched first. It stays usable until TearDown
    // installs nullptr.
    standIn_ = standIn.get();
    platform::GameServicesSignIn::Install(std::move(standIn));
    host.GetEngine().RegisterScene(0, [this](engine::Scene&) {
      manager = host.GetEngine().CreateNode("GameSocialManager")->AddComponent<GameSocialManager>();
    });
    host.Start(0);
    host.Step(0.1);  // Start: the platform client is initialised
  }
  void TearDown() override {
    platform::GameServicesSignIn::Install(nullptr);
    // The runtime is shared by the whole process, so the value found in SetUp is put back for
    // other tests.
    platform::DeviceInfo::SetRuntime(previousRuntime);
  }

  // A signed-out platform that answers this way.
  GameServicesSignInStandIn& UseStandIn(Answer answer, double delay = 0.5) {
    GameServicesSignInStandIn::Settings settings;
    settings.answer = answer;
    settings.playerId = "g-77";
    settings.playerName = "Anna";
    settings.delaySeconds = delay;
    standIn_->SetSettings(settings);
    // Without signing out, a case that follows a successful one would find the user already
    // authenticated and be answered at once, without reaching the scripted answer.
    standIn_->SignOut();
    return *standIn_;
  }

  GameSocialManager::LoginCallback Record(std::vector<Result>& into) {
    // The callback keeps a reference to the vector, so the vector must outlive any answer still to
    // come.
    return [this, &into](const auto& id, const auto& name, const auto& platform) {
      into.push_back({id, name, platform, host.RealTime()});
    };
  }

  // Time moves in steps of 0.1 seconds, so an answer can be seen up to a step late; the 0.15
  // tolerance in the checks allows for that.
  void RunSeconds(double seconds) { host.RunSeconds(seconds, 0.1); }

  engine::HeadlessHost host;
  GameSocialManager* manager = nullptr;
  GameServicesSignInStandIn* standIn_ = nullptr;
  platform::RuntimeKind previousRuntime{};
};

TEST_F(GameServicesSignInTest, AnswersOnceFromThePlatformOrTheTimeOut) {
  struct Case {
    const char* name;
    Answer answer;
    double delay;
    bool success;
    double answeredAt;  // seconds after the request
  };
  const Case cases[] = {
      {"accepted", Answer::Accept, 0.5, true, 0.5},
      {"refused", Answer::Refuse, 0.5, false, 0.5},
      {"no answer: the time-out", Answer::Silent, 0.5, false, 60.0},
      {"answer after the time-out is ignored", Answer::Accept, 61.0, false, 60.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameServicesSignInStandIn& standIn = UseStandIn(c.answer, c.delay);
    std::vector<Result> results;
    // The count runs on across the cases, so each one compares it with its own starting value.
    int asked = standIn.AuthenticateCount();
    double start = host.RealTime();
    manager->LoginToSocial(Record(results));
    EXPECT_TRUE(results.empty()) << "the platform answers later";
    // Stops just short of the expected moment: at 0.35 seconds for an answer due at 0.5, and at
    // 59.85 for the time-out. The 120 seconds that follow also cover the answer due at 61, which
    // must not add a second result.
    RunSeconds(c.answeredAt - 0.15);
    EXPECT_TRUE(results.empty()) << "answered too early";
    RunSeconds(120.0);
    ASSERT_EQ(results.size(), 1u) << "exactly one answer";
    EXPECT_NEAR(results[0].at - start, c.answeredAt, 0.15);
    if (c.success) {
      EXPECT_EQ(results[0].id, "g-77");
      EXPECT_EQ(results[0].name, "Anna");
      EXPECT_EQ(results[0].platform, "google");
    } else {
      EXPECT_FALSE(results[0].id);
      EXPECT_FALSE(results[0].name);
      EXPECT_FALSE(results[0].platform);
    }
    EXPECT_FALSE(manager->IsSigningIn());
    EXPECT_TRUE(standIn.Initialized());
    EXPECT_EQ(standIn.AuthenticateCount(), asked + 1);
  }
}

TEST_F(GameServicesSignInTest, EditorAndAuthenticatedUserAnswerAtOnce) {
  GameServicesSignInStandIn& standIn = UseStandIn(Answer::Accept);
  std::vector<Result> results;
  manager->LoginToSocial(Record(results));
  RunSeconds(1.0);
  ASSERT_EQ(results.size(), 1u);

  // Already authenticated: no platform dialog, at once.
  manager->LoginToSocial(Record(results));
  // No frame has run since the request, so the result must have come from inside LoginToSocial
  // itself.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].id, "g-77");
  EXPECT_EQ(results[1].name, "Anna");
  EXPECT_EQ(standIn.AuthenticateCount(), 1);

  // In the editor: the editor id, an empty name.
  platform::DeviceInfo::SetRuntime(platform::RuntimeKind::Editor);
  manager->LoginToSocial(Record(results));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[2].id, "a10001");
  EXPECT_EQ(results[2].name, "");
  EXPECT_EQ(results[2].platform, "google");

  RunSeconds(120.0);
  EXPECT_EQ(results.size(), 3u) << "no time-out fires after an answer";
}

TEST_F(GameServicesSignInTest, NewRequestReplacesThePendingOne) {
  UseStandIn(Answer::Accept, 10.0);
  std::vector<Result> first, second;
  base::LogCapture log;
  manager->LoginToSocial(Record(first));
  RunSeconds(5.0);
  // The second request comes at 5 seconds, before the first answer is due at 10. The platform
  // still answers the first one, and the manager must recognise that answer as stale and log it
  // instead of passing it to either callback.
  manager->LoginToSocial(Record(second));
  RunSeconds(120.0);
  EXPECT_TRUE(first.empty()) << "the replaced callback is dropped, also by its time-out";
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].id, "g-77");
  EXPECT_TRUE(log.Contains("late sign-in answer ignored", base::LogLevel::Warning));
}

TEST_F(GameServicesSignInTest, ManagerGoneBeforeTheAnswer) {
  UseStandIn(Answer::Accept, 1.0);
  std::vector<Result> results;
  manager->LoginToSocial(Record(results));
  engine::Destroy(manager->GetNode());
  // The run covers both the answer due after 1 second and the 60-second time-out; neither may
  // reach the callback of a destroyed manager.
  RunSeconds(120.0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(GameSocialManager::Instance(), nullptr);
}

}  // namespace
