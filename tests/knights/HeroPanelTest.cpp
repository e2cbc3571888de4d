// The hero panel of the knights tab: the promotion as the player does it, from the tab to the
// values the server stores, and the refusals of the three growth actions.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataManager.h"
#include "data/Util.h"
#include "data/SpecDataManager.h"
#include "data/records/HeroData.h"
#include "base/Format.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/HeroStarMetaData.h"
#include "data/spec/SpecEnums.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupManager.h"
#include "screen/knights/LobbyKnightInfo.h"
#include "tests/knights/KnightsGame.h"

namespace {

constexpr int32_t kHero = 10002;

int64_t StarCost(int32_t star) { return SpecDataManager::Instance()->GetHeroStarMetaData(star)->cost; }

}  // namespace

// Knights tab, hero panel, promote: the stones and experience change at once, nothing is saved
// until the tab closes, then one save carries user, hero, time and quest with the new values.
TEST(HeroPanelTest, PromotionSavesOnceWhenTheTabCloses) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  HeroData& hero = KnightsGame::Own(kHero, 1);
  const int32_t need = hero.GetNeedExp();
  ASSERT_GT(need, 0);
  hero.exp = need + 3;  // the experience above the need stays
  const int64_t cost = StarCost(1);
  KnightsGame::SetStone(cost + 40);
  ASSERT_NO_FATAL_FAILURE(game.OpenTab());
  EXPECT_TRUE(game.ShownUnder(game.Cell(kHero) + "/Card/RedDot"));
  ASSERT_TRUE(game.Press(game.Cell(kHero)));
  ASSERT_TRUE(game.ShownUnder("HeroInfo"));
  EXPECT_TRUE(game.ShownUnder("HeroInfo/Promote/RedDot"));
  EXPECT_FALSE(game.ShownUnder("HeroInfo/Promote/Dimmed"));
  EXPECT_EQ(game.TextUnder("HeroInfo/Promote/Cost"), Util::GetThousandCommaText(cost));
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();

  ASSERT_TRUE(game.Press("HeroInfo/Promote"));
  EXPECT_EQ(hero.star, 2);
  EXPECT_EQ(hero.exp, 3);
  EXPECT_EQ(DataManager::Stone(), 40);
  EXPECT_EQ(game.TextUnder("HeroInfo/Promote/Cost"), Util::GetThousandCommaText(StarCost(2)));
  EXPECT_TRUE(game.ShownUnder("HeroInfo/Promote/Dimmed"));
  EXPECT_FALSE(game.ShownUnder("HeroInfo/Promote/RedDot"));
  EXPECT_EQ(game.TextUnder("HeroInfo/Skill/Up/Cost"), "100");
  game.StepSeconds(1.0);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), before);
  EXPECT_TRUE(KnightsGame::Tab()->isSaveNeed);

  ASSERT_NO_FATAL_FAILURE(game.CloseTab());
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_EQ(SavedCategories(game.LastSave()), (std::vector<std::string>{"user", "hero", "time", "quest"}));
  const int32_t uid = DataManager::User()->uid;
  EXPECT_EQ(StoredHeroField(game.Server(), uid, kHero, "star"), "2");
  EXPECT_EQ(StoredHeroField(game.Server(), uid, kHero, "exp"), "3");
  auto user = game.Server().StoredCategory(uid, "user");
  ASSERT_TRUE(user);
  EXPECT_NE(user->find("\"stone\":40"), std::string::npos) << *user;

  // Closing again without an action saves nothing.
  ASSERT_NO_FATAL_FAILURE(game.OpenTab());
  ASSERT_NO_FATAL_FAILURE(game.CloseTab());
  EXPECT_EQ(game.Saves(), before + 1);
}

// Every refusal shows its toast, changes neither the hero nor the stones and marks nothing: the
// tab closes without a save. The covers are display only, so every row presses the button.
TEST(HeroPanelTest, RefusalsChangeNothingAndSaveNothing) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  struct Row {
    const char* name;
    std::function<void(HeroData&)> setup;
    const char* button;
    LanguageID toast;
  };
  const int32_t top = HeroData::MaxStar();
  const Row rows[] = {
      {"top star", [top](HeroData& h) { h.star = top; h.exp = 1000000; KnightsGame::SetStone(10000000); },
       "HeroInfo/Promote", LanguageID::MSG_MAX_LEVEL},
      {"experience short", [](HeroData& h) { h.exp = h.GetNeedExp() - 1; KnightsGame::SetStone(10000); },
       "HeroInfo/Promote", LanguageID::MSG_NOT_ENOUGH_CARD},
      {"stones short", [](HeroData& h) { h.exp = h.GetNeedExp(); KnightsGame::SetStone(StarCost(1) - 1); },
       "HeroInfo/Promote", LanguageID::MSG_NOT_ENOUGH_STONE},
      {"skill at cap", [](HeroData& h) { h.skillLevel = 10; KnightsGame::SetStone(10000); },
       "HeroInfo/Skill/Up", LanguageID::MSG_NOT_ENOUGH_STAR},
      {"skill stones short", [](HeroData&) { KnightsGame::SetStone(99); },
       "HeroInfo/Skill/Up", LanguageID::MSG_NOT_ENOUGH_STONE},
      {"possession at cap", [](HeroData& h) { h.ownLevel = 10; KnightsGame::SetStone(10000); },
       "HeroInfo/Own/Up", LanguageID::MSG_NOT_ENOUGH_STAR},
      {"knights lock", [](HeroData& h) {
         h.exp = h.GetNeedExp();
         KnightsGame::SetStone(10000);
         KnightsGame::SetGuide(LobbyTabKnightsContent::UNLOCK_GUIDE_MISSION - 1);
       },
       "HeroInfo/Promote", LanguageID::MSG_GUIDE_MISSION_FIRST},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KnightsGame::SetGuide(10020);
    HeroData& hero = KnightsGame::Own(kHero, 1);
    ASSERT_NO_FATAL_FAILURE(game.OpenTab());
    ASSERT_TRUE(game.Press(game.Cell(kHero)));
    row.setup(hero);
    const HeroData was = hero;
    const int64_t stone = DataManager::Stone();
    ASSERT_TRUE(game.Settle());
    const size_t saves = game.Saves();
    ASSERT_TRUE(game.Press(row.button));
    EXPECT_EQ(game.Toast(), TitleGame::Text(row.toast));
    EXPECT_EQ(hero.star, was.star);
    EXPECT_EQ(hero.exp, was.exp);
    EXPECT_EQ(hero.skillLevel, was.skillLevel);
    EXPECT_EQ(hero.ownLevel, was.ownLevel);
    EXPECT_EQ(DataManager::Stone(), stone);
    EXPECT_FALSE(KnightsGame::Tab()->isSaveNeed);
    KnightsGame::SetGuide(10020);
    ASSERT_NO_FATAL_FAILURE(game.CloseTab());
    EXPECT_EQ(game.Saves(), saves);
  }
}

// The level-ups: exact stones succeed and leave 0, the cap follows the star, the next-level texts
// describe level + 1, and the buttons stay hidden before guide mission 10009.
TEST(HeroPanelTest, LevelUpsCostAndCapFollowTheLevelAndTheStar) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  HeroData& hero = KnightsGame::Own(kHero, 1);
  hero.skillLevel = 9;
  KnightsGame::SetStone(LobbyKnightInfo::LevelUpCost(9));
  ASSERT_NO_FATAL_FAILURE(game.OpenTab());
  ASSERT_TRUE(game.Press(game.Cell(kHero)));
  EXPECT_EQ(game.TextUnder("HeroInfo/Skill/Up/Cost"), "180");
  EXPECT_FALSE(game.ShownUnder("HeroInfo/Skill/Up/Dimmed"));
  ASSERT_TRUE(game.Press("HeroInfo/Skill/Up"));
  EXPECT_EQ(hero.skillLevel, 10);
  EXPECT_EQ(DataManager::Stone(), 0);
  EXPECT_TRUE(KnightsGame::Tab()->isSaveNeed);
  EXPECT_TRUE(game.ShownUnder("HeroInfo/Skill/Up/Dimmed"));  // at the cap of one star
  HeroData next;
  next.id = kHero;
  next.skillLevel = 11;
  next.UpdateSpecData();
  EXPECT_EQ(game.TextUnder("HeroInfo/Skill/Next"), next.GetSkillStatText());

  // Two stars lift the cap to 20; the possession line works the same way on its own level.
  hero.star = 2;
  KnightsGame::SetStone(LobbyKnightInfo::LevelUpCost(10) + LobbyKnightInfo::LevelUpCost(1));
  ASSERT_TRUE(game.Press("HeroInfo/Skill/Up"));
  ASSERT_TRUE(game.Press("HeroInfo/Own/Up"));
  EXPECT_EQ(hero.skillLevel, 11);
  EXPECT_EQ(hero.ownLevel, 2);
  EXPECT_EQ(DataManager::Stone(), 0);
  EXPECT_EQ(game.TextUnder("HeroInfo/Own/Name").find(" Lv.2") != std::string::npos, true);

  // Before guide mission 10009 only the promotion is offered.
  KnightsGame::SetGuide(10008);
  KnightsGame::Tab()->InitData();
  EXPECT_FALSE(game.ShownUnder("HeroInfo/Skill/Up"));
  EXPECT_FALSE(game.ShownUnder("HeroInfo/Own/Up"));
  EXPECT_TRUE(game.ShownUnder("HeroInfo/Promote"));
}

// The hero-info popup: the grade mark of the hero's row, the promotion hint for 1 to 4 stars,
// and never the grade button (a free star); confirm closes it.
TEST(HeroPanelTest, HeroInfoPopupShowsGradeAndHint) {
  KnightsGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const SpecDataManager* spec = SpecDataManager::Instance();
  auto heroOfGrade = [&](eHeroGrade grade) {
    for (const HeroData& hero : *DataManager::HeroList()) {
      if (hero.id != LobbyTabKnightsContent::TITLE_HERO_ID && spec->GetHeroMetaData(hero.id)->grade == grade) {
        return hero.id;
      }
    }
    return -1;
  };
  struct Row {
    eHeroGrade grade;
    int32_t star;
    const char* mark;  // the one mark shown, or ""
    bool hint;
  };
  const Row rows[] = {
      {eHeroGrade::COMMON, 1, "Common", true}, {eHeroGrade::RARE, 4, "", true},
      {eHeroGrade::EPIC, 5, "Epic", false},    {eHeroGrade::LEGEND, 0, "Legend", false},
  };
  for (const Row& row : rows) {
    const int32_t id = heroOfGrade(row.grade);
    SCOPED_TRACE(id);
    ASSERT_GT(id, 0);
    KnightsGame::Own(id, row.star);
    PopupManager::Show(ePopupType::HeroInfo, false);
    PopupHeroInfo* popup = PopupManager::GetPopup<PopupHeroInfo>();
    ASSERT_NE(popup, nullptr);
    popup->SetData(&KnightsGame::Hero(id));
    game.StepSeconds(0.5);
    for (const char* mark : {"Common", "Epic", "Legend"}) {
      EXPECT_EQ(game.IsActive(std::string("Popup/HeroInfo/") + mark), std::string(mark) == row.mark) << mark;
    }
    EXPECT_EQ(game.IsActive("Popup/HeroInfo/Info"), row.hint);
    if (row.hint) {
      EXPECT_EQ(popup->textInfo->text, base::Format(PopupHeroInfo::INFO_TEXT, row.star));
    }
    EXPECT_FALSE(game.IsActive("Popup/HeroInfo/Grade"));
    EXPECT_EQ(popup->textHp->text, Util::GetConvertUnit(spec->GetHeroMetaData(id)->hp));
    ASSERT_TRUE(game.Click("Popup/HeroInfo/Confirm"));
    ASSERT_TRUE(game.WaitForClearScreen());
  }
}
