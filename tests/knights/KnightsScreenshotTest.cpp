// Screenshots of the knights tab, the hero panel, a pending deck change and the hero-info popup
// in every language, in the build tree's screenshots/KnightsScreenshotTest.EveryLanguage/ (looked
// at by a person; the test checks that the texts are the language's own).
#include <gtest/gtest.h>

#include <string>

#include "data/LanguageManager.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupManager.h"
#include "tests/knights/KnightsGame.h"

TEST(KnightsScreenshotTest, EveryLanguage) {
  const char* names[] = {"", "en", "kr", "tc", "sc", "jp", "de", "ru"};
  for (int language = 1; language <= 7; ++language) {
    SCOPED_TRACE(names[language]);
    GameHarness::Options options;
    options.language = language;
    KnightsGame game(options);
    ASSERT_NO_FATAL_FAILURE(game.EnterGame());
    DataManager::User()->level = 9;
    DataManager::User()->deck = {LobbyTabKnightsContent::TITLE_HERO_ID, 10003};
    KnightsGame::Own(10002, 2).exp = 5;
    KnightsGame::Own(10003, 1).exp = 2;
    KnightsGame::Own(10005, 3).isNew = true;
    KnightsGame::SetStone(12345);
    ASSERT_NO_FATAL_FAILURE(game.OpenTab());
    game.StepFrames(2);
    const std::string lang = names[language];
    EXPECT_EQ(game.TextUnder(game.Cell(10002) + "/Use/Label"), TitleGame::Text(LanguageID::COMMON_USE));
    ASSERT_TRUE(game.Screenshot("tab-" + lang));

    ASSERT_TRUE(game.Press(game.Cell(10002) + "/Use"));
    ASSERT_TRUE(game.Screenshot("change-" + lang));
    ASSERT_TRUE(game.Press("Cancel"));

    ASSERT_TRUE(game.Press(game.Cell(10003)));
    game.StepFrames(2);
    EXPECT_EQ(game.TextUnder("HeroInfo/Promote/Title"), TitleGame::Text(LanguageID::COMMON_PROMOTION));
    ASSERT_TRUE(game.Screenshot("hero-" + lang));

    PopupManager::Show(ePopupType::HeroInfo, false);
    PopupHeroInfo* popup = PopupManager::GetPopup<PopupHeroInfo>();
    ASSERT_NE(popup, nullptr);
    popup->SetData(&KnightsGame::Hero(10003));
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.IsActive("Popup/HeroInfo/Info"));
    EXPECT_FALSE(game.IsActive("Popup/HeroInfo/Grade"));
    ASSERT_TRUE(game.Screenshot("popup-" + lang));
    ASSERT_TRUE(game.Click("Popup/HeroInfo/Confirm"));
    EXPECT_TRUE(game.WaitForClearScreen());
  }
}
