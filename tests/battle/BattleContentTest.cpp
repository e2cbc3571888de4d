// The sample spec against what the battle reads: every unit id has a unit kind and every stage
// row can be played.
#include <gtest/gtest.h>

#include <string>

#include "base/Json.h"
#include "battle/ObjectPoolTypes.h"
#include "battle/SkillBerserk.h"
#include "battle/SkillCurseOf13.h"
#include "battle/SkillFactory.h"
#include "battle/SkillSongOfSword.h"
#include "data/spec/SkillMetaData.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "data/SpecDataManager.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/ClassUpMetaData.h"
#include "data/spec/DungeonMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/IntroStageMetaData.h"
#include "data/spec/MissionMetaData.h"
#include "data/spec/MonsterPoolMetaData.h"
#include "data/spec/StageMetaData.h"
#include "tests/support/ContentFiles.h"

namespace {

// Tells a real enumerator name from a bare number: a text such as "10001" is refused by its first
// digit, and so is an empty one.
bool IsMember(const std::string& name) { return !name.empty() && (name[0] < '0' || name[0] > '9'); }

class BattleContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto path = ContentFiles::SpecFile();
    if (!path) GTEST_SKIP() << "no sample spec";
    text = *ContentFiles::ReadText(*path);
    ASSERT_TRUE(spec.Load(text));
  }
  // Filled before each case; without a sample spec the cases are skipped, while a spec that does
  // not load fails them.
  std::string text;
  SpecDataManager spec;
};

TEST_F(BattleContentTest, EveryUnitTheBattleSpawnsHasAUnitKind) {
  using namespace ObjectPool;
  for (const HeroMetaData& r : spec.Hero()) {
    EXPECT_TRUE(IsMember(ToName(static_cast<HeroPoolObjectType>(r.id)))) << "hero " << r.id;
  }
  for (const MonsterPoolMetaData& r : spec.MonsterPool()) {
    for (int32_t id : {r.monster_1, r.monster_2, r.monster_3, r.monster_4}) {
      // All four slots of a pool must be filled. 0 is refused separately, since having a name
      // would not rule it out.
      EXPECT_TRUE(IsMember(ToName(static_cast<EnemyPoolObjectType>(id))) && id != 0)
          << "MonsterPool " << r.id << " monster " << id;
    }
  }
  // The table's name is passed along so that a failure tells which table holds the bad id.
  auto boss = [](int32_t id, const char* where) {
    EXPECT_TRUE(IsMember(ToName(static_cast<BossPoolObjectType>(id)))) << where << " boss " << id;
  };
  for (const BossMetaData& r : spec.Boss()) boss(r.id, "Boss");
  for (const StageMetaData& r : spec.Stage()) boss(r.boss_id, "Stage");
  for (const DungeonMetaData& r : spec.Dungeon()) {
    // A dungeon or mission may go without a boss, so ids of 0 or less are passed over; Boss and
    // Stage rows get no such allowance.
    if (r.boss_id > 0) boss(r.boss_id, "Dungeon");
  }
  for (const MissionMetaData& r : spec.Mission()) {
    if (r.boss_id > 0) boss(r.boss_id, "Mission");
  }
}

TEST_F(BattleContentTest, SkillsThatCountBlowsCostNothingAndAreNeverStarted) {
  // They act on the hero's blows; a cool time of 0 keeps the hand and auto-play from starting
  // them, and they take no mana.
  engine::HeadlessHost host;
  int counting = 0;
  for (const HeroMetaData& r : spec.Hero()) {
    engine::Node* node = host.GetEngine().CreateNode("Hero" + std::to_string(r.id));
    SkillBase* skill = SkillFactory::AddSkill(node, r.id);
    // The kind is taken from the component the factory really adds, not from a list of ids. A
    // dynamic_cast of null gives null, so a hero without a skill is passed over too.
    if (!dynamic_cast<SkillBerserk*>(skill) && !dynamic_cast<SkillCurseOf13*>(skill) &&
        !dynamic_cast<SkillSongOfSword*>(skill)) {
      continue;
    }
    ++counting;
    // The factory goes by the hero's id, but the cost stands in the row of the hero's skill_id.
    const SkillMetaData* row = spec.GetSkillMetaData(r.skill_id);
    ASSERT_NE(row, nullptr) << "hero " << r.id;
    EXPECT_EQ(row->cool, 0) << "skill " << row->id;
    EXPECT_EQ(row->mana, 0) << "skill " << row->id;
  }
  // Without a counting skill among the heroes the checks above would never run.
  EXPECT_GT(counting, 0) << "no hero carries a counting skill";
}

TEST_F(BattleContentTest, EveryStageRowCanBePlayed) {
  for (const StageMetaData& r : spec.Stage()) {
    SCOPED_TRACE("Stage " + std::to_string(r.stage_id));
    EXPECT_GE(r.wave, 1);
    EXPECT_GE(r.spawn_cnt, 1);
    // Health must be above zero, as a unit that starts at zero has nothing to fight with and
    // health rates have no maximum to divide by.
    EXPECT_GT(r.hp, base::Decimal::Zero());
    EXPECT_GT(r.boss_hp, base::Decimal::Zero());
    // This becomes the time limit of the boss fight, so it has to leave some time to win.
    EXPECT_GT(r.boss_time, 0.0f);
    // Both ids must lead to rows of their own tables; a unit kind alone, as checked further up,
    // does not provide the data.
    EXPECT_NE(spec.GetMonsterPoolMetaData(r.monster_pool_id), nullptr);
    EXPECT_NE(spec.GetBossMetaData(r.boss_id), nullptr);
  }
}

}  // namespace
