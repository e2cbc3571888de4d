#include <gtest/gtest.h>

#include "engine/HeadlessHost.h"
#include "platform/DeviceInfo.h"
#include "platform/GameServicesSignInStandIn.h"
#include "platform/PreferenceStore.h"
#include "tests/platform/TempDir.h"

using platform::GameServicesSignInStandIn;

namespace {

TEST(SignInStandInTest, SettingsFromText) {
  using Answer = GameServicesSignInStandIn::Answer;
  struct Case {
    const char* text;
    bool valid;
    Answer answer;
    const char* id;
    const char* name;
  };
  // Only the first two colons separate, so accept:g1:a:b gives the id g1 and the name a:b. The
  // words are case-sensitive, and a colon with no id after it is rejected instead of falling back
  // to the default id.
  const Case cases[] = {
      {"accept", true, Answer::Accept, "", "Player"},
      {"accept:g123", true, Answer::Accept, "g123", "Player"},
      {"accept:g123:Ser Anna", true, Answer::Accept, "g123", "Ser Anna"},
      {"accept:g1:a:b", true, Answer::Accept, "g1", "a:b"},
      {"refuse", true, Answer::Refuse, "", "Player"},
      {"silent", true, Answer::Silent, "", "Player"},
      {"accept:", false, Answer::Accept, "", ""},
      {"Accept", false, Answer::Accept, "", ""},
      {"yes", false, Answer::Accept, "", ""},
      {"", false, Answer::Accept, "", ""},
  };
  for (const Case& c : cases) {
    auto settings = GameServicesSignInStandIn::ParseSettings(c.text);
    ASSERT_EQ(settings.has_value(), c.valid) << c.text;
    // A rejected text has no settings to compare, so the answer, id and name in those rows are
    // only fillers.
    if (!settings) continue;
    EXPECT_EQ(settings->answer, c.answer) << c.text;
    EXPECT_EQ(settings->playerId, c.id) << c.text;
    EXPECT_EQ(settings->playerName, c.name) << c.text;
  }
}

// The answer comes later, on the engine's real time, as a platform's would.
TEST(SignInStandInTest, AnswersFromItsSettingsOnTheEngineClock) {
  using Answer = GameServicesSignInStandIn::Answer;
  struct Case {
    GameServicesSignInStandIn::Settings settings;
    std::optional<bool> result;  // absent: never answered
    const char* id;
  };
  const Case cases[] = {
      {{Answer::Accept, "g42", "Anna", 0.5}, true, "g42"},
      {{Answer::Refuse, "", "Player", 0.5}, false, ""},
      {{Answer::Silent, "", "Player", 0.5}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    engine::HeadlessHost host;
    host.Start(-1);
    GameServicesSignInStandIn signIn(c.settings);
    std::optional<bool> result;
    signIn.Authenticate([&](bool ok) { result = ok; });
    // A step of 0.25 is half of the 0.5 delay, so no answer may have come yet. The 120 seconds
    // below go far past it, so a result still absent then means silence and not lateness.
    host.Step(0.25);
    EXPECT_FALSE(result) << "answered before its delay";
    host.RunSeconds(120.0, 1.0);
    EXPECT_EQ(result, c.result);
    // An empty optional does not equal true, so refusal and silence both count as not signed in.
    EXPECT_EQ(signIn.IsAuthenticated(), c.result == true);
    EXPECT_EQ(signIn.LocalUser().id, c.id);
  }
}

TEST(SignInStandInTest, DefaultIdComesFromTheDevice) {
  TempDir dir;
  // DeviceId without an argument uses the process-wide store, so one must be open before the
  // default id is asked for. It is closed at the end because TempDir then removes its folder.
  platform::PreferenceStore::Open(dir.Path());
  GameServicesSignInStandIn signIn;
  GameServicesSignInStandIn::Settings settings;
  settings.delaySeconds = 0.0;
  signIn.SetSettings(settings);
  bool ok = false;
  signIn.Authenticate([&](bool success) { ok = success; });  // no engine: at once
  EXPECT_TRUE(ok);
  EXPECT_EQ(signIn.LocalUser().id, "pc-" + platform::DeviceInfo::DeviceId());
  EXPECT_EQ(signIn.LocalUser().name, "Player");
  signIn.SignOut();
  EXPECT_FALSE(signIn.IsAuthenticated());
  platform::PreferenceStore::CloseCurrent();
}

TEST(SignInStandInTest, AnswerAfterTheStandInWentIsDropped) {
  engine::HeadlessHost host;
  host.Start(-1);
  bool called = false;
  {
    GameServicesSignInStandIn::Settings settings;
    settings.playerId = "g1";
    GameServicesSignInStandIn signIn(settings);
    signIn.Authenticate([&](bool) { called = true; });
  }
  host.RunSeconds(2.0);
  EXPECT_FALSE(called);
}

}  // namespace
