// Screenshots of the title in every language, the nickname popup and the end-of-service notice,
// in TAVRIN_BUILD_DIR/screenshots/title/ (looked at by a person; the test checks the texts).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Text.h"
#include "tests/e2e/TitleFixture.h"

namespace {

std::filesystem::path ShotDir() { return std::filesystem::path(TAVRIN_BUILD_DIR) / "screenshots" / "title"; }

bool Shot(TitleGame& game, const std::string& name) {
  std::filesystem::create_directories(ShotDir());
  std::string error;
  return game.GetApp().Host().Screenshot((ShotDir() / (name + ".png")).string());
}

}  // namespace

TEST(TitleScreenshotTest, TitleInEveryLanguage) {
  const char* names[] = {"", "en", "kr", "tc", "sc", "jp", "de", "ru"};
  for (int language = 1; language <= 7; ++language) {
    SCOPED_TRACE(names[language]);
    GameHarness::Options options;
    options.language = language;
    TitleGame game(options);
    game.Boot();
    ASSERT_TRUE(game.WaitFor("Title/GuestLogin"));
    LanguageManager* lan = LanguageManager::Instance();
    EXPECT_EQ(game.GetEngine().FindByPath("Title/GuestLogin/Label")->GetComponent<engine::Text>()->text,
              lan->GetGuestLoginText());
    EXPECT_EQ(game.GetEngine().FindByPath("Title/SocialLogin/Label")->GetComponent<engine::Text>()->text,
              lan->GetGoogleLoginText());
    ASSERT_TRUE(Shot(game, std::string("signin-") + names[language]));
    // The account speaks the same language: the start screen in it too.
    ASSERT_TRUE(game.Click("Title/GuestLogin"));
    ASSERT_TRUE(game.WaitFor("Title/Start"));
    ASSERT_TRUE(game.WaitForClearScreen());
    ASSERT_TRUE(Shot(game, std::string("start-") + names[language]));
  }
}

TEST(TitleScreenshotTest, NicknamePopupAndEndOfServiceNotice) {
  TitleGame game;
  game.SignInAsGuest();
  DataManager::User()->isIntroView = false;  // the notice over the stage battle, not the intro movie
  ASSERT_TRUE(game.Click("Title/Start"));
  ASSERT_TRUE(game.WaitFor("Popup/NickName/Input"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/NickName/Input"));
  ASSERT_TRUE(game.Type("DemoKnight"));
  ASSERT_TRUE(Shot(game, "nickname"));
  ASSERT_TRUE(game.Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == 1; }, 2.0));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::End, 1.0));
  game.StepSeconds(0.5);
  ASSERT_TRUE(Shot(game, "end-of-service"));
}
