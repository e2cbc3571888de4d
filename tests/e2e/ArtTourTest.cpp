// A grown account's tour of the battle, every tab and every popup with the packaged art set
// (skipped, saying why, when Debian's wesnoth-1.16-data is not installed): nothing is drawn as a
// placeholder. Screenshots of each step in English and Korean go to the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/ArtLibrary.h"
#include "engine/SpriteLibrary.h"
#include "popups/PopupManager.h"
#include "popups/ePopupType.h"
#include "tests/e2e/HudGame.h"

namespace {

namespace fs = std::filesystem;
using engine::ArtLibrary;
using engine::SpriteLibrary;

class ArtTourTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::error_code ec;
    if (!fs::is_directory(ArtLibrary::kDebianRoot, ec)) {
      GTEST_SKIP() << "the art set (Debian package wesnoth-1.16-data) is not installed at "
                   << ArtLibrary::kDebianRoot;
    }
    const std::string content = std::string(TAVRIN_CONTENT_DIR) + "/art/";
    ASSERT_TRUE(ArtLibrary::Instance().Configure(ArtLibrary::kDebianRoot, content + "art-map.json",
                                                 content + "art-ids.json"));
    SpriteLibrary::Instance().Clear();
    SpriteLibrary::Instance().ClearPlaceholderNames();
  }
  void TearDown() override {
    ArtLibrary::Instance().Disable();
    SpriteLibrary::Instance().Clear();
  }
};

TEST_P(ArtTourTest, EveryTabAndPopupDrawsNoPlaceholder) {
  GameHarness::Options options;
  options.language = GetParam();
  const std::string lang = GetParam() == 2 ? "ko" : "en";
  HudGame game(options);
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  // Grown: every hero owned, so the cards, the deck and the hero popups show them all.
  for (HeroData& hero : *DataManager::HeroList()) {
    hero.star = std::max(hero.star, 1);
    hero.level = std::max(hero.level, 1);
  }
  game.StepSeconds(3);
  ASSERT_TRUE(game.Screenshot(lang + "-00-battle"));
  const char* tabs[] = {"Shop", "Knights", "Training", "Dungeon", "Equip", "Relic", "Summon"};
  int shot = 1;
  for (const char* tab : tabs) {
    ASSERT_TRUE(game.Click(std::string("Lobby/TabBar/") + tab)) << tab;
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Screenshot(lang + "-" + std::to_string(shot++) + "-" + tab));
  }
  game.Click("Lobby/Panels/Summon/Close");
  game.StepSeconds(0.5);
  // Every popup a player can meet (not the loading screens, which change scenes).
  for (int kind = static_cast<int>(ePopupType::Common); kind <= static_cast<int>(ePopupType::End); ++kind) {
    const auto type = static_cast<ePopupType>(kind);
    if (type == ePopupType::StartLoading || type == ePopupType::Loading) continue;
    PopupManager::Show(type);
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.Screenshot(lang + "-popup-" + std::to_string(kind)));
    PopupManager::Hide(type);
    game.StepSeconds(0.6);
  }
  EXPECT_EQ(SpriteLibrary::Instance().PlaceholderSummary(), "0 sprites drawn as placeholders");
}

INSTANTIATE_TEST_SUITE_P(Languages, ArtTourTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "Korean" : "English"; });

}  // namespace
