// Relic upgrades and the growth checks: the book's draw, the rune's materials, the red-dot tests
// behind their open stages, the promotion test and the counts the guide missions start from.
#include "base/Random.h"
#include "data/spec/RuneCostMetaData.h"
#include "tests/data/GrowthTestSupport.h"

namespace {

class GrowthRelicTest : public GrowthTestBase {
 protected:
  BookData& TheBook() { return DataManager::Book()->at(0); }
  RuneData& TheRune(int32_t id) {
    for (RuneData& r : *DataManager::Rune()) {
      if (r.id == id) return r;
    }
    ADD_FAILURE() << "no rune " << id;
    return DataManager::Rune()->at(0);
  }
};

TEST_F(GrowthRelicTest, BookUpgradeSucceedsWhenTheRateCoversTheDraw) {
  // rate_dec 0.25: level 0 rate 1, level 2 rate 0.5, level 4 rate 0 (only a draw of 0), level 5
  // negative (never).
  struct Case {
    int32_t lv;
    int32_t highestWinningDraw;  // -1: none wins
  };
  for (const Case& c : {Case{0, 99}, Case{2, 50}, Case{4, 0}, Case{5, -1}}) {
    SCOPED_TRACE(c.lv);
    base::Random::Gameplay().Seed(1234);
    base::Random reference(1234);
    int wins = 0;
    for (int i = 0; i < 1000; ++i) {
      BookData& book = TheBook();
      book.lv = c.lv;
      const int draw = reference.Range(0, 100);
      const bool won = manager->UpgradeBook(book);
      EXPECT_EQ(won, draw <= c.highestWinningDraw) << "draw " << draw;
      EXPECT_EQ(book.lv, won ? c.lv + 1 : c.lv);
      wins += won;
    }
    if (c.highestWinningDraw == 0) {
      EXPECT_GT(wins, 0);
    }
  }
}

TEST_F(GrowthRelicTest, RuneUpgradeSpendsEveryMaterialOrNothing) {
  // Materials 2 and 3 of rune 60001 name no equipment row: only the first is spent.
  RuneData& lone = TheRune(60001);
  Equip(1101).count = 5;
  manager->UpgradeRune(lone);
  EXPECT_EQ(lone.lv, 1);
  EXPECT_EQ(Equip(1101).count, 3);

  // Rune 60002 needs 1101 x2, 2101 x1 and 2103 x3; one copy short of the third spends nothing.
  RuneData& rune = TheRune(60002);
  Equip(1101).count = 2;
  Equip(2101).count = 1;
  Equip(2103).count = 2;
  EXPECT_FALSE(rune.CanUpgrade());
  EXPECT_FALSE(manager->UpgradeRune(rune));
  EXPECT_EQ(rune.lv, 0);
  EXPECT_EQ(Equip(1101).count, 2);
  EXPECT_EQ(Equip(2101).count, 1);
  EXPECT_EQ(Equip(2103).count, 2);

  Equip(2103).count = 3;  // not owned, but the copies are what counts
  EXPECT_TRUE(rune.CanUpgrade());
  EXPECT_TRUE(manager->UpgradeRune(rune));
  EXPECT_EQ(rune.lv, 1);
  EXPECT_EQ(Equip(1101).count, 0);
  EXPECT_EQ(Equip(2101).count, 0);
  EXPECT_EQ(Equip(2103).count, 0);
  ASSERT_NE(rune.CostMetaData(), nullptr);
  EXPECT_EQ(rune.CostMetaData()->equip_1st, 3101) << "the cost moves to the new level's row";
}

TEST_F(GrowthRelicTest, RuneUpgradeNamingOneItemTwiceNeedsBothAmounts) {
  // The rune page, the upgrade and the red dot read one rule: with this rune alone in the list
  // the dot lights exactly when the upgrade goes through.
  SetConfigs({{"rune_open_stage", "0"}});
  User().stage = 1;
  std::erase_if(*DataManager::Rune(), [](const RuneData& r) { return r.id != 60003; });
  RuneData& rune = TheRune(60003);  // 1101 x2 and 1101 x1
  Equip(1101).count = 2;
  EXPECT_FALSE(rune.CanUpgrade());
  EXPECT_FALSE(manager->CanRuneUpgrade());
  manager->UpgradeRune(rune);
  EXPECT_EQ(rune.lv, 0);
  EXPECT_EQ(Equip(1101).count, 2) << "never spent below zero";
  Equip(1101).count = 3;
  EXPECT_TRUE(rune.CanUpgrade());
  EXPECT_TRUE(manager->CanRuneUpgrade());
  manager->UpgradeRune(rune);
  EXPECT_EQ(rune.lv, 1);
  EXPECT_EQ(Equip(1101).count, 0);
}

TEST_F(GrowthRelicTest, RelicRedDotsOpenOnlyAboveTheirOpenStage) {
  SetConfigs({{"book_open_stage", "10"}, {"rune_open_stage", "20"}, {"synergy_open_stage", "30"}});
  TheBook().count = 1;
  Equip(1101).count = 2;  // enough for rune 60001's only real material
  User().stage = 10;
  EXPECT_FALSE(manager->CanBookUpgrade()) << "equal to the open stage is still closed";
  User().stage = 11;
  EXPECT_TRUE(manager->CanBookUpgrade());
  TheBook().count = 0;
  EXPECT_FALSE(manager->CanBookUpgrade());

  User().stage = 20;
  EXPECT_FALSE(manager->CanRuneUpgrade());
  User().stage = 21;
  EXPECT_TRUE(manager->CanRuneUpgrade());
  Equip(1101).count = 1;
  EXPECT_FALSE(manager->CanRuneUpgrade());

  // Set bonus 5 (rarity 4) has no equipment rows: there is nothing to complete, so it never
  // lights the dot.
  Equip(2101).lv = 0;
  User().stage = 30;
  EXPECT_FALSE(manager->CanSetBonusUpgrade());
  User().stage = 31;
  Equip(2101).lv = -1;
  EXPECT_FALSE(manager->CanSetBonusUpgrade()) << "no set with items is wholly owned";
  Equip(2101).lv = 0;
  EXPECT_TRUE(manager->CanSetBonusUpgrade()) << "set 2 is the one item 2101";
  for (SetBonusData& s : *DataManager::SetBonus()) {
    if (s.id == 2) s.activated = true;
  }
  EXPECT_FALSE(manager->CanSetBonusUpgrade());
}

TEST_F(GrowthRelicTest, PromotionNeedsTheNextClassAndAStageAboveItsRecommendation) {
  struct Case {
    int32_t classLevel;
    int32_t stage;
    bool can;
  };
  for (const Case& c : {Case{0, 50, false}, Case{0, 51, true}, Case{1, 100, false}, Case{1, 101, true},
                        Case{2, 500, false}}) {
    User().classLevel = c.classLevel;
    User().stage = c.stage;
    EXPECT_EQ(DataManager::CanPromotion(), c.can) << c.classLevel << " at " << c.stage;
  }
}

TEST_F(GrowthRelicTest, GrowthCountsForTheGuideMissions) {
  for (TrainingData& t : *DataManager::TrainingList()) {
    t.lv = t.id == 40001 ? 10 : t.id == 40002 ? 3 : 7;
  }
  EXPECT_EQ(DataManager::GetMasteryLevel(eTrainingType::ATTACK_RATE), 10);
  EXPECT_EQ(DataManager::GetMasteryLevel(eTrainingType::HP_RATE), 3);
  EXPECT_EQ(DataManager::GetMasteryLevel(eTrainingType::HP_REGEN_RATE), 0) << "no such line";
  EXPECT_TRUE(DataManager::IsMasteryMaxLevel(40001));
  EXPECT_FALSE(DataManager::IsMasteryMaxLevel(40002));
  EXPECT_FALSE(DataManager::IsMasteryMaxLevel(12345));
  EXPECT_EQ(DataManager::GetMasteryTotalCount(), 13) << "the gold line is no mastery";

  auto& heroes = *DataManager::HeroList();
  for (HeroData& h : heroes) {
    h.star = h.id == 10003 ? 0 : 3;  // 10003 not owned
    h.skillLevel = 2;
    h.ownLevel = 5;
  }
  EXPECT_EQ(DataManager::GetHeroEvolutionCount(), 4);
  EXPECT_EQ(DataManager::GetHeroTrainingCount(), 7) << "only 10002: the title hero is left out";
}

}  // namespace
