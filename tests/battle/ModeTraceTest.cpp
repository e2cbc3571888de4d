// The battle trace over every hero skill and every side mode: the same seed plays the same
// battle, skill for skill and mode for mode.
#include <algorithm>
#include <set>

#include "data/Pref.h"
#include "data/records/HeroData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/SkillMetaData.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

using base::Decimal;

// One run with its own engine and account: three parties that together hold every hero cast
// their skills one after the other on enemies that never fall, then each side mode plays a while.
class SkillAndModeRun : public StageBattleFixture {
 public:
  void TestBody() override {}

  // The ids of the heroes with a skill that is started (a cool time above 0), as trace text;
  // the counting skills act on the hero's blows and are never started.
  std::set<std::string> skillHeroes;

  std::vector<std::string> Play(uint64_t seed) {
    SetUp();
    Seed(seed);
    StartBattle();
    DataManager::Instance()->isAutoPlay = true;
    DataManager::Instance()->SetSetting(Pref::SETTING_SKILL_READY, false);
    std::vector<int32_t> heroes;
    for (const HeroMetaData& row : SpecDataManager::Instance()->Hero()) {
      if (row.id != UnitHero::TITLE_HERO_ID) heroes.push_back(row.id);
    }
    skillHeroes.clear();
    for (const HeroMetaData& row : SpecDataManager::Instance()->Hero()) {
      const SkillMetaData* skill = SpecDataManager::Instance()->GetSkillMetaData(row.skill_id);
      if (row.id != UnitHero::TITLE_HERO_ID && skill != nullptr && skill->cool > 0) skillHeroes.insert(std::to_string(row.id));
    }
    for (HeroData& hero : *DataManager::HeroList()) {
      hero.star = std::max(hero.star, 1);
      hero.level = std::max(hero.level, 1);
      hero.skillLevel = std::max(hero.skillLevel, 1);
    }
    UserData* user = DataManager::User();
    for (size_t first = 0; first < heroes.size(); first += 7) {
      user->deck = {UnitHero::TITLE_HERO_ID};
      for (size_t i = first; i < std::min(heroes.size(), first + 7); ++i) user->deck.push_back(heroes[i]);
      InGameManager::Battle()->ChangeHero();
      // Every skill charged at once: the party casts one after the other.
      for (const auto& ref : InGameManager::Battle()->listBattleUnit) {
        if (auto* hero = dynamic_cast<UnitHero*>(ref.Get())) hero->SetSkillCoolTimeCharge();
      }
      Storm(20.0);
    }
    InGameManager::SetDungeonBattleData(DungeonBattleData(SpecDataManager::Instance()->Dungeon().front()));
    InGameManager::SetBanditBattleData(BanditBattleData(*SpecDataManager::Instance()->GetBanditMetaData(1)));
    user->scroll = 5;
    for (eBattleMode mode : {eBattleMode::Mission, eBattleMode::Dungeon, eBattleMode::Bandit, eBattleMode::Promotion}) {
      InGameManager::EnterBattle(mode);
      EXPECT_EQ(InGameManager::BattleMode(), mode);
      StepSeconds(25.0);
    }
    std::vector<std::string> out = trace;
    TearDown();
    return out;
  }

 private:
  void Storm(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      BattleController* b = InGameManager::Battle();
      b->mana = static_cast<float>(b->GetMaxMana());
      for (const auto& ref : b->listBattleUnit) {
        UnitBase* u = ref.Get();
        if (u != nullptr && u->Team() == eUnitTeam::Enemy) u->hp = u->maxHp = Decimal(int64_t{1000000000000});
      }
      Step();
    }
  }
};

TEST(ModeTraceTest, TheSameSeedGivesTheSameTraceWithEverySkillAndMode) {
  if (!ContentFiles::SpecFile()) GTEST_SKIP() << "no sample spec";
  SkillAndModeRun run;
  std::vector<std::string> first = run.Play(7);
  EXPECT_EQ(first, SkillAndModeRun().Play(7));
  std::set<std::string> cast;
  for (const std::string& line : first) {
    if (auto at = line.find(" skill hero:"); at != std::string::npos) cast.insert(line.substr(at + 12, 5));
  }
  EXPECT_EQ(cast, run.skillHeroes) << "every hero's skill is in the trace";
  EXPECT_NE(first, SkillAndModeRun().Play(8));
}

}  // namespace
}  // namespace battletest
