// The hero skills in a running fight: every unit's own attacks are stopped and the enemies cannot
// die, so each hit the trace records is a skill's. Critical rolls are forced through training.
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "battle/SkillBase.h"
#include "battle/SkillCatScratch.h"
#include "battle/SkillCurseOf13.h"
#include "battle/SkillRootAttack.h"
#include "battle/SkillShadowAttack.h"
#include "battle/UnitEnemy.h"
#include "battle/UnitStatus.h"
#include "data/records/HeroData.h"
#include "data/records/TrainingData.h"
#include "data/Util.h"
#include "data/spec/SkillMetaData.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

using base::Decimal;

struct TracedHit {
  std::string target;
  Decimal amount;
  std::string crit;
};

class SkillTest : public StageBattleFixture {
 protected:
  void SetUp() override {
    StageBattleFixture::SetUp();
    if (IsSkipped()) return;
    DataManager::Instance()->isAutoPlay = false;
    StartBattle();
    ASSERT_TRUE(StepUntil([&] { return InGameManager::Battle()->State() == eBattleState::Battle; }, 30));
    for (const auto& ref : Battle()->listBattleUnit) {
      UnitBase* u = ref.Get();
      u->attackSpeed = 0.0f;
      if (u->Team() == eUnitTeam::Enemy) u->hp = u->maxHp = Decimal(int64_t{1000000000});
    }
    StepSeconds(1);  // blows already under way land
  }

  static BattleController* Battle() { return InGameManager::Battle(); }

  // Forces every critical roll: none or all critical.
  static void ForceCrit(bool crit) {
    for (TrainingData& t : *DataManager::TrainingList()) {
      if (t.id == 40010) t.lv = 0;
      if (t.id == 40004) t.lv = crit ? 1000 : 0;
    }
  }

  // A hero of `id` joins the party in the second slot, its own attacks stopped.
  UnitHero* Caster(int32_t id) {
    if (UnitHero* leader = UnitHero::Leader(); leader != nullptr && leader->data->id == id) return leader;
    UnitHero* hero = Battle()->CreateHero(id, Battle()->listAllySpot[1].Get(), false);
    hero->attackSpeed = 0.0f;
    return hero;
  }

  // Starts `hero`'s skill as the game does (the battle pays the mana and plays the skill clip,
  // whose events make the skill act) and steps until the clip has played.
  // The leader (the title hero) is never cast by the battle: its unit plays the clip itself.
  void Cast(UnitHero* hero) {
    Battle()->mana = 1.0e6f;
    if (hero->data->id == UnitHero::TITLE_HERO_ID) {
      ASSERT_TRUE(hero->SkillReady());
      return;
    }
    ASSERT_TRUE(Battle()->StartHeroSkill(*hero->data));
  }

  // The living enemies, nearest to `from` first.
  static std::vector<UnitBase*> Enemies(const UnitBase* from) { return Battle()->FindUnitListForAttack(from, 1); }
  static size_t PartySize() {
    return static_cast<size_t>(std::count_if(Battle()->listBattleUnit.begin(), Battle()->listBattleUnit.end(),
                                             [](const auto& u) { return u.Get() && u.Get()->Team() == eUnitTeam::Ally; }));
  }

  std::string TraceSince(size_t from) const {
    std::string text;
    for (size_t i = from; i < trace.size(); ++i) text += trace[i] + "\n";
    return text;
  }

  std::vector<TracedHit> HitsSince(size_t from) const {
    std::vector<TracedHit> hits;
    for (size_t i = from; i < trace.size(); ++i) {
      std::istringstream in(trace[i]);
      std::vector<std::string> t;
      for (std::string w; in >> w;) t.push_back(w);
      // Hits on enemies only: the party's shared pool takes its own; a blow's hit (the caster
      // back in its slot strikes once before its stopped cadence holds it) is no skill's.
      if (t.size() < 5 || t[1] != "hit" || t[2].rfind("enemy:", 0) != 0) continue;
      if (i > from && trace[i - 1].find(" attack ") != std::string::npos) continue;
      hits.push_back({t[2], Decimal::Parse(t[t.size() - 2]).value_or(Decimal::Zero()), t.back()});
    }
    return hits;
  }
};

TEST_F(SkillTest, EveryDamagingSkillLandsItsHitsWithItsRoll) {
  const size_t enemies = Enemies(UnitHero::Leader()).size();
  ASSERT_EQ(enemies, 3u) << "the first stage's wave";
  // Expected amounts of the new account (no training, equipment or relics), as literal numbers:
  // the party's attack 20 (Tavrin's) times the caster's rate, times the skill's rate, with the
  // owned heroes' bonuses, rounded half to even; a critical hit doubles (critical damage 2.0).
  // Worked by hand for the slash: 20 x Tavrin's rate 1.0 x (2.0 + 0.1 x skill level 1) = 42,
  // critical 84; the others keep the skills' own ratios: the soul drain's final hit 10 times
  // its first, the root attack 1, 3 and 5 times its rate, the frozen bomb's blast at rate 10
  // against its barrage's 1.5. `plain` and `crit` list hit i's amount; the last holds after.
  struct Case {
    int32_t hero;
    const char* name;
    size_t hits;  // against three enemies that do not die
    bool alwaysCrit;
    std::vector<int64_t> plain;
    std::vector<int64_t> crit;
  };
  const std::vector<Case> cases = {
      {10001, "slash", 1, false, {42}, {84}},
      {10003, "issen", 3, true, {60}, {60}},
      {10006, "cat scratch", 3, true, {60}, {60}},
      {11001, "soul drain", 2, false, {44, 440}, {88, 880}},
      {11005, "sentence", 3, false, {44}, {88}},
      {12003, "root attack", 3, false, {66, 198, 330}, {132, 396, 660}},
      {12002, "meteor", 3, false, {50}, {99}},
      {10005, "fire strike", 12, false, {22}, {45}},
      {12001, "lightning storm", 20, false, {50}, {99}},
      {13003, "will of knights", 0, false, {75}, {150}},  // one hit per hero of the party
      {13005, "frozen bomb", 13, false, {500, 500, 500, 75}, {1000, 1000, 1000, 150}},
      // The final strike of its skill clip's extra event, on every enemy once.
      {13004, "wind assassin's final strike", 3, false, {60}, {120}},
  };
  for (const Case& c : cases) {
    for (bool crit : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (crit ? " critical" : " plain"));
      ForceCrit(crit);
      UnitHero* hero = Caster(c.hero);
      size_t from = trace.size();
      // Cast as the game does: the battle starts it, the skill clip's events make it act.
      ASSERT_NO_FATAL_FAILURE(Cast(hero));
      StepSeconds(5.0);
      auto hits = HitsSince(from);
      ASSERT_EQ(hits.size(), c.hits > 0 ? c.hits : PartySize()) << TraceSince(from);
      eCriticalType k = (crit || c.alwaysCrit) ? eCriticalType::Crit : eCriticalType::None;
      const std::vector<int64_t>& want = k == eCriticalType::Crit ? c.crit : c.plain;
      std::map<std::string, int> perTarget;
      for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].crit, k == eCriticalType::Crit ? "crit" : "-") << i;
        EXPECT_EQ(hits[i].amount, Decimal(want[std::min(i, want.size() - 1)])) << i;
        ++perTarget[hits[i].target];
      }
      if (c.hero == 12002 || c.hero == 13004) {
        EXPECT_EQ(perTarget.size(), 3u) << "every enemy once";
      }
      if (c.hero == 10006) {
        EXPECT_EQ(perTarget.size(), 1u) << "one enemy scratched three times";
      }
      if (c.hero == 10003 || c.hero == 11005 || c.hero == 12003) {
        EXPECT_EQ(perTarget.size(), 3u);
      }
      hero->Clear();
      Battle()->ChangeHero();  // the caster leaves the party again
    }
  }
}

TEST_F(SkillTest, StrikeSequencesKeepTheirPaceAndSkipTheDead) {
  ForceCrit(false);
  UnitHero* hero = Caster(12003);
  SkillBase* skill = hero->skill.Get();
  auto enemies = Enemies(hero);
  size_t from = trace.size();
  skill->StartSkill(hero);
  EXPECT_EQ(HitsSince(from).size(), 1u);
  // The second target dies before its turn: the third is hit next, with twice the rate added.
  const eUnitState was = enemies[1]->state;
  enemies[1]->state = eUnitState::Death;
  Step(4);
  auto hits = HitsSince(from);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].amount, Decimal(int64_t{330})) << "five times the rate, as the third hit";
  enemies[1]->state = was;

  // The issen strikes 0.1 s apart: one hit now, the next ones after three frames each.
  hero->Clear();
  UnitHero* issen = Caster(10003);
  from = trace.size();
  issen->skill->StartSkill(issen);
  EXPECT_EQ(HitsSince(from).size(), 1u) << "one hit now, the others 0.1 s apart";
  Step(1);
  EXPECT_LT(HitsSince(from).size(), 3u);
  StepSeconds(0.5);
  EXPECT_EQ(HitsSince(from).size(), 3u);
  // A wave start cancels a running sequence.
  from = trace.size();
  issen->skill->StartSkill(issen);
  issen->skill->Cancel();
  StepSeconds(1);
  EXPECT_EQ(HitsSince(from).size(), 1u);
}

TEST_F(SkillTest, AssassinationExecutesMonstersBelowTheRateAndStrikesTheRestWithThePartysAttack) {
  UnitHero* hero = Caster(11003);
  hero->data->skillLevel = 0;
  auto* target = Enemies(hero)[0];
  struct Case {
    float hpRate;
    bool executed;
  };
  // A known rate, to see both sides of it.
  SkillMetaData* row = const_cast<SkillMetaData*>(hero->data->SkillMetaData());
  const float rate = row->base_rate;
  row->base_rate = 0.3f;
  for (Case c : {Case{0.29f, true}, Case{0.3f, false}, Case{0.9f, false}}) {
    SCOPED_TRACE(c.hpRate);
    target->hp = Decimal::Round(target->maxHp * Util::ToDecimal(c.hpRate));
    Decimal before = target->hp;
    size_t from = trace.size();
    hero->skill->StartSkill(hero);
    auto hits = HitsSince(from);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].amount, c.executed ? before : Battle()->GetHeroSkillAtk());
    EXPECT_EQ(hits[0].crit, "-");
    if (c.executed) {
      EXPECT_TRUE(target->Dead());
      break;
    }
  }
  row->base_rate = rate;
}

TEST_F(SkillTest, StabLeavesABleedingThatRaisesTheNextHits) {
  UnitHero* hero = Caster(13006);
  UnitBase* target = Enemies(hero)[0];
  size_t from = trace.size();
  hero->skill->StartSkill(hero);
  auto hits = HitsSince(from);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].amount, Decimal::Zero());
  EXPECT_GT(target->status->GetStatusRate(eStatusEffectType::BLEEDING), Decimal::Zero());
  StepSeconds(4.1);
  EXPECT_EQ(target->status->GetStatusRate(eStatusEffectType::BLEEDING), Decimal::Zero()) << "four seconds";
}

TEST_F(SkillTest, PartyBuffsHealAndManaAreReadOnlyFromTheirHeroes) {
  // The timed buffs: on for 4 s of game time, then every buff of the hero is zeroed.
  for (int32_t id : {10002, 10004}) {
    SCOPED_TRACE(id);
    UnitHero* hero = Caster(id);
    UnitHero* leader = UnitHero::Leader();
    float speedBefore = leader->GetAddAtkSpdRate();
    hero->Buff().buffBleeding = 0.5f;  // another rule's value
    hero->skill->StartSkill(hero);
    float rate = hero->data->SkillRate();
    if (id == 10002) {
      EXPECT_FLOAT_EQ(hero->Buff().buffAtkSpdRate, rate);
      EXPECT_FLOAT_EQ(leader->GetAddAtkSpdRate(), speedBefore + rate);
    } else {
      EXPECT_FLOAT_EQ(hero->Buff().buffAtkRate, rate);
    }
    StepSeconds(3.9);
    EXPECT_TRUE(hero->skill->isOn);
    StepSeconds(0.2);
    EXPECT_FALSE(hero->skill->isOn);
    EXPECT_EQ(hero->Buff().buffAtkSpdRate + hero->Buff().buffAtkRate + hero->Buff().buffBleeding, 0.0f);
    // A wave start stops the clock and keeps the bonus.
    hero->skill->StartSkill(hero);
    hero->skill->Cancel();
    StepSeconds(5);
    EXPECT_GT(hero->Buff().buffAtkSpdRate + hero->Buff().buffAtkRate, 0.0f);
    hero->Clear();
    Battle()->ChangeHero();
  }
  // A buff skill on a hero the party does not read changes nothing: the reading is by hero id.
  UnitHero* leader = UnitHero::Leader();
  leader->Buff().buffAtkSpdRate = 1.0f;
  EXPECT_FLOAT_EQ(leader->GetHeroAtkSpdBuff(10002), 0.0f);
  leader->Buff().buffAtkSpdRate = 0.0f;

  BattleController* battle = Battle();
  UnitHero* healer = Caster(11002);
  battle->hp = battle->maxHp - Decimal(int32_t{1});
  healer->skill->StartSkill(healer);
  EXPECT_EQ(battle->hp, battle->maxHp) << "limited to the maximum";
  battle->hp = Decimal(int32_t{1});
  healer->skill->StartSkill(healer);
  EXPECT_EQ(battle->hp, Decimal(int32_t{1}) + battle->GetHerosMaxHp() * Util::ToDecimal(healer->data->SkillRate()));
  healer->Clear();
  battle->ChangeHero();

  UnitHero* flask = Caster(12005);
  battle->mana = 0.0f;
  flask->skill->StartSkill(flask);
  EXPECT_EQ(battle->mana,
            static_cast<float>(static_cast<int32_t>(flask->data->SkillRate() * static_cast<float>(battle->GetMaxMana()))));
}

// The gaps between a sequence's hits in frames of 1/30 s: each wait starts when the hit before
// it landed, so 0.05 s is two frames and 0.1 s three.
TEST_F(SkillTest, SequenceDelaysAsFrameCounts) {
  ForceCrit(false);
  struct Case {
    int32_t hero;
    const char* name;
    int extraEvent;
    size_t hits;
    int gap;  // frames between two hits
  };
  for (const Case& c : {Case{12001, "lightning storm", -1, 20, 2}, Case{13005, "frozen bomb's barrage", 0, 10, 2},
                        Case{12002, "meteor", -1, 3, 3}, Case{10003, "issen", -1, 3, 3}}) {
    SCOPED_TRACE(c.name);
    UnitHero* hero = Caster(c.hero);
    SkillBase* skill = hero->skill.Get();
    size_t from = trace.size();
    skill->StartSkill(hero);
    if (c.extraEvent >= 0) {
      from = trace.size();
      skill->SkillExtra(c.extraEvent);
    }
    std::vector<int> frames;
    for (int frame = 0; frame < 90 && frames.size() < c.hits; ++frame) {
      for (size_t n = HitsSince(from).size(); n > frames.size();) frames.push_back(frame);
      Step();
    }
    ASSERT_EQ(frames.size(), c.hits);
    for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], c.gap) << i;
    hero->Clear();
    Battle()->ChangeHero();
  }
}

TEST_F(SkillTest, CountingSkillsActOnTheirNthBlow) {
  ForceCrit(false);
  // Berserk: the third blow; song of the sword: every seventh adds the rate.
  UnitHero* berserk = Caster(11004);
  float rate = berserk->data->SkillRate();
  for (int blow = 1; blow <= 3; ++blow) {
    EXPECT_EQ(berserk->Buff().buffAtkSpdRate, 0.0f) << blow;
    berserk->skill->AddAttackCount();
  }
  EXPECT_FLOAT_EQ(berserk->Buff().buffAtkSpdRate, rate);
  berserk->skill->Cancel();
  EXPECT_FLOAT_EQ(berserk->Buff().buffAtkSpdRate, rate) << "kept over a wave start";
  berserk->Clear();
  EXPECT_EQ(berserk->Buff().buffAtkSpdRate, 0.0f);
  Battle()->ChangeHero();

  UnitHero* song = Caster(12004);
  for (int blow = 0; blow < 21; ++blow) song->skill->AddAttackCount();
  EXPECT_FLOAT_EQ(song->Buff().buffAtkRate, 3.0f * song->data->SkillRate());
  song->Clear();
  EXPECT_EQ(song->Buff().buffAtkRate, 0.0f);
  Battle()->ChangeHero();

  // The curse: blows 6, 12 and 18 hit the nearest enemy, each curse by one more rate.
  UnitHero* curse = Caster(13001);
  auto* skill = static_cast<SkillCurseOf13*>(curse->skill.Get());
  Decimal d = skill->GetHeroSkillDamage(eCriticalType::None);
  size_t from = trace.size();
  for (int blow = 1; blow <= 18; ++blow) skill->AddAttackCount();
  auto hits = HitsSince(from);
  ASSERT_EQ(hits.size(), 3u);
  for (size_t n = 0; n < 3; ++n) {
    EXPECT_EQ(hits[n].amount, Decimal::Round(d + d * Util::ToDecimal(curse->data->SkillRate() * static_cast<float>(n))));
  }
  // Starting a counting skill changes no count.
  skill->StartSkill(curse);
  EXPECT_EQ(skill->skillCount, 3);
}

TEST_F(SkillTest, WindowsLastTheirLengthAndARestartHalvesThem) {
  UnitHero* hero = Caster(13002);
  auto* skill = static_cast<SkillShadowAttack*>(hero->skill.Get());
  skill->StartSkill(hero);
  EXPECT_TRUE(skill->IsSkill());
  skill->Cancel();  // a wave start leaves it open
  StepSeconds(5.9);
  EXPECT_TRUE(skill->IsSkill());
  StepSeconds(0.2);
  EXPECT_FALSE(skill->IsSkill());
  // Restarted at once: two sequences share the clock, so the window closes after about 3 s.
  skill->StartSkill(hero);
  skill->StartSkill(hero);
  StepSeconds(2.9);
  EXPECT_TRUE(skill->IsSkill());
  StepSeconds(0.2);
  EXPECT_FALSE(skill->IsSkill());
  // At battle speed 2 the window lasts half the real time (a fresh start: the restart's second
  // sequence still counts on until it ends).
  skill->Clear();
  host.GetEngine().GetClock().SetTimeScale(2.0f);
  skill->StartSkill(hero);
  StepSeconds(2.9);
  EXPECT_TRUE(skill->IsSkill());
  StepSeconds(0.2);
  EXPECT_FALSE(skill->IsSkill());
}

}  // namespace
}  // namespace battletest
