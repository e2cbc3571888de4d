// The bonus sums the battle reads, over the economy fixture: which rows count, the slots of the
// equipped items, the decimal training sum, the awakening and the promotion multiple.
#include "tests/data/EconomyTestSupport.h"

namespace {

// Starts each test with nothing owned, so that a sum contains only what the test itself switches
// on. Tests change the live records through Row and then read the sums through DataManager.
class StatSumTest : public EconomyTestBase {
 protected:
  // Returns a reference into the live list, so writing to it changes what the sums read. It holds
  // only as long as the list does not move its elements.
  template <typename T>
  static T& Row(std::vector<T>& list, int32_t id) {
    for (T& row : list) {
      if (row.id == id) return row;
    }
    // A fatal assertion cannot be used in a function that returns a value, so an unknown id is
    // marked as a failure and a shared dummy row lets the test run on.
    ADD_FAILURE() << "no row " << id;
    static T none;
    return none;
  }
  HeroData& Hero(int32_t id) { return Row(*DataManager::HeroList(), id); }
  EquipData& Equip(int32_t id) { return Row(*DataManager::EquipList(), id); }

  void SetUp() override {
    EconomyTestBase::SetUp();
    for (HeroData& hero : *DataManager::HeroList()) {
      hero.level = 0;
      hero.star = 0;
    }
    // Equipment needs -1 here, because an item at level 0 already counts as owned; for heroes 0 is
    // enough.
    for (EquipData& equip : *DataManager::EquipList()) equip.lv = -1;
  }
};

// A hero counts only with both level and star above 0. Hero 10001 gives 0.75 gold and 10002
// another 0.5, so the two together make 1.25, while 10003 adds to experience alone.
TEST_F(StatSumTest, OwnedHeroesAddTheirPossessionBonusByKey) {
  Hero(10001).ownLevel = 1;  // 0.25 + 0.5
  const struct {
    const char* state;
    int32_t level1, star1, level2, star2, level3, star3;
    float gold, exp;
  } cases[] = {
      {"nobody owned", 0, 0, 0, 0, 0, 0, 0, 0},
      {"star 0 owns nothing", 5, 0, 5, 0, 5, 0, 0, 0},
      {"level 0 owns nothing", 0, 3, 0, 3, 0, 3, 0, 0},
      {"one gold hero", 1, 1, 0, 0, 0, 0, 0.75f, 0},
      {"two gold heroes and an experience hero", 1, 1, 2, 1, 1, 2, 1.25f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // All six values are written in every case, so nothing carries over from the case before.
    Hero(10001).level = c.level1;
    Hero(10001).star = c.star1;
    Hero(10002).level = c.level2;
    Hero(10002).star = c.star2;
    Hero(10003).level = c.level3;
    Hero(10003).star = c.star3;
    EXPECT_FLOAT_EQ(DataManager::GetOwnHeroRate(eOwnKey::GOLD), c.gold);
    EXPECT_FLOAT_EQ(DataManager::GetOwnHeroRate(eOwnKey::EXP), c.exp);
    EXPECT_EQ(DataManager::GetOwnHeroRate(eOwnKey::ORE), 0);
  }
}

// The sum goes over the slots and not just the first match: item 1101 adds three times to GOLD,
// and 1102 adds 2 to GOLD and 0.5 to EXP, which brings GOLD from 1.75 to 3.75.
TEST_F(StatSumTest, OwnedEquipmentAddsEveryPossessionSlotOfTheType) {
  EXPECT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 0) << "nothing owned";
  Equip(1101).lv = 0;  // all three slots GOLD: 0.25 + 0.5 + 1
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 1.75f);
  Equip(1102).lv = 0;  // slot 1 EXP 0.5, slot 2 GOLD 2
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 3.75f);
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::EXP), 0.5f);
  EXPECT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::SKILL_DMG), 0);
}

TEST_F(StatSumTest, EquippedSlotsGiveTheirItemsBonusOutsideTheIntro) {
  // Every item is owned, so a zero further down comes from the intro or from the slot, not from an
  // item the player lacks.
  for (EquipData& equip : *DataManager::EquipList()) equip.lv = 0;
  UserData& u = User();
  u.weapon = 1102;
  u.ring = 1201;
  u.glove = 1301;
  u.shoe = 1401;
  u.belt = 1501;
  const struct {
    const char* slot;
    float (*get)();
    float expected;
  } slots[] = {
      {"weapon", DataManager::GetWeaponRate, 3},  {"ring", DataManager::GetRingRate, 0.2f},
      {"glove", DataManager::GetGloveRate, 0.3f}, {"shoes", DataManager::GetShoesRate, 0.4f},
      {"belt", DataManager::GetBeltRate, 0.1f},
  };
  for (const auto& s : slots) EXPECT_FLOAT_EQ(s.get(), s.expected) << s.slot;

  // The slots stay filled, so the zeros come from the intro flag alone. It is cleared again before
  // the slot checks that follow.
  battle->intro = true;
  for (const auto& s : slots) EXPECT_EQ(s.get(), 0) << s.slot << " in the intro battle";
  battle->intro = false;

  // The ring is owned and has a bonus, but its type does not fit the weapon slot, so it gives 0
  // there; so does a slot holding id 0.
  u.weapon = 1201;  // a ring's id in the weapon slot
  u.ring = 0;
  EXPECT_EQ(DataManager::GetWeaponRate(), 0);
  EXPECT_EQ(DataManager::GetRingRate(), 0);
}

// The equipment's sums are kept between reads: every way an item comes or grows, and a load,
// must show in the next read, and the equipped slot follows its item's level.
TEST_F(StatSumTest, EquipmentSumsFollowGrantsGrowthAndLoads) {
  // Item 1101 is equipped without being owned. The weapon rate does not ask for ownership and
  // works from level -1, while the possession sum stays 0.
  User().weapon = 1101;
  EXPECT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 0);
  EXPECT_FLOAT_EQ(DataManager::GetWeaponRate(), 0.5f) << "level -1: 1 + 0.5 x -1";
  // The grant takes the item from level -1 to 0, so the weapon rate becomes 1 + 0.5 x 0 = 1.
  manager->AddEquip(1101, 1);
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 1.75f) << "a new item";
  EXPECT_FLOAT_EQ(DataManager::GetWeaponRate(), 1.0f);

  EquipData& next = Equip(1102);
  // This read comes between taking the reference and writing through it, so the kept sum is
  // already filled and EquipChanged has to make it be built again.
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 1.75f);
  next.lv = 0;  // a merge's next tier, through a reference kept across a read: announced
  DataManager::EquipChanged();
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 3.75f);
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::EXP), 0.5f);
  // The rate follows the level: 1 + 0.5 x 4 = 3.
  Equip(1101).lv = 4;
  EXPECT_FLOAT_EQ(DataManager::GetWeaponRate(), 3.0f) << "the equipped item's level";

  // Loading an empty list succeeds and puts the items back to unowned, which the weapon rate of
  // 0.5 shows again.
  ASSERT_TRUE(manager->SetEquipData(std::vector<EquipData>{}));  // a load without items
  EXPECT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 0);
  EXPECT_FLOAT_EQ(DataManager::GetWeaponRate(), 0.5f);
  std::vector<RewardData> rewards{RewardData(eRewardType::EQUIP, 1102, 1)};
  manager->SaveRewards(rewards);
  // Only item 1102 counts now, so GOLD is 2 and not 3.75: the load really dropped 1101.
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::GOLD), 2.0f) << "a granted item";
  EXPECT_FLOAT_EQ(DataManager::GetOwnEquipRate(eEquipStatType::EXP), 0.5f);
}

TEST_F(StatSumTest, TrainingSumsByLineAndByType) {
  Row(*DataManager::TrainingList(), 40006).lv = 4;  // 0.125 x 4
  Row(*DataManager::TrainingList(), 40007).lv = 1;  // ATTACK 1234567
  Row(*DataManager::TrainingList(), 40008).lv = 1;  // ATTACK 0.5
  EXPECT_FLOAT_EQ(DataManager::GetTrainingDataStat(eTrainingType::GOLD), 0.5f);
  EXPECT_FLOAT_EQ(DataManager::GetTrainingDataStat(eTrainingType::ATTACK), 1234567.0f) << "by line id alone";
  // Each line converts on its own: a float sum would round to 1234568 on the way to decimal.
  EXPECT_EQ(DataManager::GetTrainingStat(eTrainingType::ATTACK).ToString(), "1234567.5");
  EXPECT_EQ(DataManager::GetTrainingStat(eTrainingType::HP), base::Decimal());
}

TEST_F(StatSumTest, RelicsAndSetBonuses) {
  Row(*DataManager::Book(), 50009).lv = 2;
  Row(*DataManager::Rune(), 60009).lv = 2;
  EXPECT_FLOAT_EQ(DataManager::GetBookStatRate(50009), 1.0f);
  EXPECT_FLOAT_EQ(DataManager::GetRuneStatRate(60009), 0.5f);
  // An id without a record gives 0, the same answer as a relic at level 0, so callers need no
  // check of their own.
  EXPECT_EQ(DataManager::GetBookStatRate(50001), 0) << "no such book";
  EXPECT_EQ(DataManager::GetRuneStatRate(60010), 0) << "level 0";

  EXPECT_EQ(DataManager::GetSynergyStatRate(eSetBonusType::GOLD), 0) << "none activated";
  // Only activated sets count: GOLD goes from 0 to 0.75 once both flags are set.
  Row(*DataManager::SetBonus(), 1).activated = true;
  Row(*DataManager::SetBonus(), 2).activated = true;
  EXPECT_FLOAT_EQ(DataManager::GetSynergyStatRate(eSetBonusType::GOLD), 0.75f);
  EXPECT_EQ(DataManager::GetSynergyStatRate(eSetBonusType::EXP), 0);
}

// Two honor rows share one type and add up to 0.5, while ATTACK_RATE is kept apart.
TEST_F(StatSumTest, AwakeningCarriesTheHonorSumForEveryTypeWhileActive) {
  Row(*DataManager::Honor(), 1).lv = 2;  // AWAKEN_ATK_RATE 0.25
  Row(*DataManager::Honor(), 3).lv = 1;  // AWAKEN_ATK_RATE 0.25
  Row(*DataManager::Honor(), 2).lv = 3;  // ATTACK_RATE 1.5
  EXPECT_FLOAT_EQ(DataManager::GetHonorStat(eHonorType::AWAKEN_ATK_RATE), 0.5f);
  EXPECT_FLOAT_EQ(DataManager::GetHonorStat(eHonorType::ATTACK_RATE), 1.5f);
  EXPECT_EQ(DataManager::GetHonorStat(eHonorType::SKILL_DMG), 0);

  const struct {
    eAwakenType type;
    float rate;
  } types[] = {{eAwakenType::ATK_RATE, 0.5f}, {eAwakenType::ATK_SPD_RATE, 0.25f}, {eAwakenType::MOVE_SPD_RATE, 0.75f}};
  // The honor sum is already 0.5 here, yet the result is 0: without the awakening neither part
  // counts.
  for (const auto& t : types) EXPECT_EQ(DataManager::GetAwakenDataStat(t.type), 0) << "not awakened";
  battle->awaken = true;
  // The same 0.5 is added to all three types, speeds included, for example 0.25 + 0.5 = 0.75 for
  // the attack speed.
  for (const auto& t : types) EXPECT_FLOAT_EQ(DataManager::GetAwakenDataStat(t.type), t.rate + 0.5f);
}

// Without a row the answer is 1 and not 0, because a multiple of 0 would wipe out whatever it is
// applied to.
TEST_F(StatSumTest, PromotionMultipleOfTheClassLevel) {
  EXPECT_EQ(DataManager::GetPromotionMultiple(), 1) << "class level 0 has no row";
  User().classLevel = 2;
  EXPECT_FLOAT_EQ(DataManager::GetPromotionMultiple(), 2.5f);
}

}  // namespace
