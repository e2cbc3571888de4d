// The battle units' clips as the game builds them: every state a unit's code plays exists, and
// played through the animator every event that the unit and its skill act on arrives, once, at
// the time its clip gives (a skill whose clip lacks its extra event never acts on it).
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/ObjectPoolManager.h"
#include "battle/UnitIntroBoss.h"
#include "data/spec/HeroMetaData.h"
#include "engine/AnimationClipLibrary.h"
#include "engine/Animator.h"
#include "engine/SpriteRenderer.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

struct Heard {
  std::string function;
  int parameter;
  float time;
};

class EventRecorder : public engine::Component, public engine::IAnimationEventReceiver {
  ENGINE_COMPONENT(EventRecorder)

 public:
  float now = 0.0f;  // the clip time the step under way ends at
  std::vector<Heard> heard;
  void OnAnimationEvent(const engine::AnimationEvent& e) override { heard.push_back({e.functionName, e.intParameter, now}); }
};

// What a unit acts on, state by state: the events (name and int) its code and its skill's code
// listen to. Written out here from what each class does, not read from the clip file.
using Wanted = std::map<std::string, std::multiset<std::pair<std::string, int>>>;

const std::multiset<std::pair<std::string, int>> kAttack = {{"OnAttackEvent", 0}, {"OnAttackEndEvent", 0}};
const std::multiset<std::pair<std::string, int>> kSkill = {{"OnSkillEvent", 0}, {"OnSkillEndEvent", 0}};

Wanted HeroWants(int32_t id) {
  Wanted w{{"Idle", {}}, {"Run", {}}, {"Attack", kAttack}, {"Skill", kSkill}, {"Death", {}}};
  auto extra = [&](std::initializer_list<int> ids) {
    for (int i : ids) w["Skill"].insert({"OnSkillExtraEvent", i});
  };
  switch (id) {
    case 11001:  // the soul drain's final hit
    case 13005:  // the frozen bomb's barrage
    case 13004:  // the wind assassin's final strike on every enemy
      extra({0});
      break;
    case 11003:  // the assassin leaps in and back
      extra({0, 1});
      break;
    default:
      break;
  }
  if (id == 12005) w["Attack1"] = w["Attack2"] = w["Attack3"] = kAttack;  // picks one of three blows
  if (id == 13002) w["SkillAttack"] = kAttack;                             // blows in its window
  if (id == 13004) {
    w["Attack_c"] = kAttack;
    w["Idle_c"] = {};
    w["Run_c"] = {};
  }
  return w;
}

class UnitClipTest : public StageBattleFixture {
 protected:
  void SetUp() override {
    StageBattleFixture::SetUp();
    if (IsSkipped()) return;
    StartBattle();
  }

  // Plays `state` of `source` (a template's animator) on a live animator at 60 frames a second
  // until its end and returns what arrived.
  std::vector<Heard> Play(const engine::Animator& source, const std::string& state) {
    engine::Node* node = host.GetEngine().CreateNode("ClipProbe");
    node->AddComponent<engine::SpriteRenderer>();
    auto* animator = node->AddComponent<engine::Animator>();
    auto* recorder = node->AddComponent<EventRecorder>();
    const engine::AnimationClip* clip = source.GetClip(state);
    EXPECT_NE(clip, nullptr) << state;
    if (clip == nullptr) return {};
    animator->AddClip(*clip);
    EXPECT_TRUE(animator->Play(state));
    const float step = 1.0f / 60.0f;
    for (int frame = 1; static_cast<float>(frame - 1) * step < clip->length + step; ++frame) {
      recorder->now = static_cast<float>(frame) * step;
      animator->Step(step);
    }
    std::vector<Heard> out = recorder->heard;
    host.GetEngine().DestroyImmediate(node);
    return out;
  }

  // Checks that `anim` has every wanted state and that each arrives as wanted, at its clip time.
  void Check(const engine::Animator& anim, const Wanted& wanted) {
    for (const auto& [state, events] : wanted) {
      SCOPED_TRACE(state);
      ASSERT_TRUE(anim.HasState(state)) << "the unit plays it";
      const engine::AnimationClip* clip = anim.GetClip(state);
      EXPECT_FALSE(clip->frames.empty());
      std::vector<Heard> heard = Play(anim, state);
      std::multiset<std::pair<std::string, int>> got;
      for (const Heard& h : heard) {
        got.insert({h.function, h.parameter});
        // In the frame that reaches the clip's own time for it.
        bool atItsTime = false;
        for (const engine::AnimationEvent& e : clip->events) {
          if (e.functionName == h.function && e.intParameter == h.parameter && h.time + 1e-4f >= e.time &&
              h.time < e.time + 1.0f / 60.0f + 1e-4f) {
            atItsTime = true;
          }
        }
        EXPECT_TRUE(atItsTime) << h.function << " " << h.parameter << " at " << h.time;
      }
      EXPECT_EQ(got, events);
    }
  }
};

TEST_F(UnitClipTest, EveryEventAHeroAndItsSkillActOnArrivesAtItsClipTime) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  ASSERT_NE(pool, nullptr);
  std::set<int32_t> seen;
  for (const HeroPoolInfo& info : pool->heroPoolInfo) {
    engine::Node* prefab = info.prefab.Get();
    ASSERT_NE(prefab, nullptr);
    auto* hero = prefab->GetComponent<UnitHero>();
    ASSERT_NE(hero, nullptr);
    const int32_t type = static_cast<int32_t>(info.poolType);
    const bool intro = type >= static_cast<int32_t>(ObjectPool::HeroPoolObjectType::IntroTavrin);
    engine::Animator* anim = hero->animator.Get();
    ASSERT_NE(anim, nullptr);
    SCOPED_TRACE(prefab->name);
    if (intro) {
      // The prologue's heroes play their hero's clips; their skills are scripted by the prologue.
      Check(*anim, {{"Idle", {}}, {"Run", {}}, {"Attack", kAttack}});
      continue;
    }
    seen.insert(type);
    Check(*anim, HeroWants(type));
  }
  const SpecDataManager* spec = SpecDataManager::Instance();
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(seen.size(), spec->Hero().size()) << "every hero of the table";
  EXPECT_TRUE(seen.count(13004)) << "the wind assassin";
}

TEST_F(UnitClipTest, MonstersBossesTheChestAndThePrologueBossHaveTheirEvents) {
  ObjectPoolManager* pool = ObjectPoolManager::Instance();
  ASSERT_NE(pool, nullptr);
  const Wanted enemy{{"Idle", {}}, {"Run", {}}, {"Attack", kAttack}, {"Death", {}}};
  for (const EnemyPoolInfo& info : pool->enemyPoolInfo) {
    SCOPED_TRACE(info.prefab.Get()->name);
    Check(*info.prefab.Get()->GetComponent<UnitBase>()->animator.Get(),
          info.poolType == ObjectPool::EnemyPoolObjectType::StageChest ? Wanted{{"Idle", {}}, {"Death", {}}} : enemy);
  }
  bool prologue = false;
  for (const BossPoolInfo& info : pool->bossPoolInfo) {
    engine::Node* prefab = info.prefab.Get();
    SCOPED_TRACE(prefab->name);
    const bool intro = prefab->GetComponent<UnitIntroBoss>() != nullptr;
    prologue = prologue || intro;
    Wanted w = enemy;
    if (intro) {
      // The freezing blow, the final blow, then the end of the attack.
      w["Attack"] = {{"OnIntroBossAttackEvent", 0}, {"OnIntroBossFinalAttackEvent", 0}, {"OnAttackEndEvent", 0}};
    }
    Check(*prefab->GetComponent<UnitBase>()->animator.Get(), w);
  }
  EXPECT_TRUE(prologue) << "the prologue's boss is among the bosses";
}

}  // namespace
}  // namespace battletest
