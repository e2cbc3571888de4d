/*
 * Runs a pool manager in a test engine and checks how pooled copies are handed out, returned and
 * reused, when a pool grows or runs dry, how bad keys are reported and how a delayed return is
 * timed. Each test makes template nodes, fills the manager's pool lists and steps one frame, and
 * only then asks for objects by kind or by name. The checks read the PoolObject on each copy, the
 * pool's counters and the captured log.
 */
#include <gtest/gtest.h>

#include "BattleTestSupport.h"
#include "base/Log.h"
#include "battle/ObjectPoolManager.h"
#include "battle/PoolObject.h"

using namespace ObjectPool;
using battletest::WakeProbe;
using engine::Vector3;

namespace {

class ObjectPoolTest : public battletest::BattleFixture {
 protected:
  // Set by StartManager and stale once its node is destroyed, so a new StartManager call must come
  // before the next use.
  ObjectPoolManager* manager = nullptr;

  // A manager built from `setUp`, started by one frame.
  template <class Fn>
  void StartManager(Fn setUp) {
    engine::Node* node = engine.CreateNode("ObjectPoolManager");
    manager = node->AddComponent<ObjectPoolManager>();
    // The lists must be filled before the first frame, because the pools become ready during it
    // and not when the component is added.
    setUp(*manager);
    EXPECT_FALSE(manager->IsPoolReady());
    host.Step(0.1);
    ASSERT_TRUE(manager->IsPoolReady());
  }

  // True only when flag, active state and parent all agree; a node without a PoolObject gives
  // false.
  static bool Resting(engine::Node* go) {
    auto* po = go->GetComponent<PoolObject>();
    return po && po->isPooled && !go->activeSelf() && go->GetParent() == nullptr;
  }
};

TEST_F(ObjectPoolTest, TakesReturnsAndReusesByKind) {
  engine::Node* hit = MakeTemplate("hit");
  engine::Node* knight = MakeTemplate("knight");
  engine::Node* introKnight = MakeTemplate("introKnight");
  engine::Node* chest = MakeTemplate("chest");
  StartManager([&](ObjectPoolManager& m) {
    // Each entry gives the kind, the template, the number of copies made up front and whether that
    // size is fixed.
    m.poolInfo = {{PoolObjectType::FX_Hit, hit, 2, false}};
    m.heroPoolInfo = {{HeroPoolObjectType::Tavrin, knight, 1, false},
                      {HeroPoolObjectType::IntroTavrin, introKnight, 1, false}};
    m.enemyPoolInfo = {{EnemyPoolObjectType::StageChest, chest, 1, true}};
  });
  ASSERT_NE(manager->FindPool("FX_Hit"), nullptr);
  EXPECT_EQ(manager->FindPool("FX_Hit")->RestingCount(), 2u);

  engine::Node* parent = engine.CreateNode("Spot");
  engine::Node* a = manager->GetObjectFromPool(PoolObjectType::FX_Hit, {1, 2, 3});
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->GetComponent<WakeProbe>()->awakeCount, 1) << "a copy wakes when first taken";
  EXPECT_FLOAT_EQ(a->GetPosition().y, 2.0f);
  EXPECT_FALSE(a->GetComponent<PoolObject>()->isPooled);
  EXPECT_EQ(a->GetComponent<PoolObject>()->poolName, "FX_Hit");
  // Parented so that Resting's check for a null parent proves that the return detaches the copy.
  a->SetParent(parent);

  // Returned: inactive, detached, resting; taken again it is the same object (last in, first out).
  manager->ReturnObjectToPool(a);
  EXPECT_TRUE(Resting(a));
  manager->ReturnObjectToPool(a);  // a second return changes nothing
  // Still 2, not 3: a copy stored twice could be handed to two users at once.
  EXPECT_EQ(manager->FindPool("FX_Hit")->RestingCount(), 2u);
  EXPECT_EQ(manager->GetObjectFromPool("FX_Hit", {}), a);
  engine::Node* b = manager->GetObjectFromPool("FX_Hit", {});
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(manager->FindPool("FX_Hit")->ObjectsCreated(), 2);

  // The intro heroes have pools of their own.
  EXPECT_EQ(Tag(manager->GetObjectFromPool(HeroPoolObjectType::IntroTavrin, {})), "introKnight");
  // The cast number 10001 reaches the same pool as Tavrin, so a hero id works as a key.
  EXPECT_EQ(Tag(manager->GetObjectFromPool(static_cast<HeroPoolObjectType>(10001), {})), "knight");

  // A particle stop returns the effect by itself.
  engine::SendMessage(b, "OnParticleSystemStopped");
  EXPECT_TRUE(Resting(b));

  // Nothing pooled is ever destroyed, and the templates never woke.
  engine::Ref<engine::Node> aRef(a), bRef(b);
  manager->ReturnObjectToPool(a);
  host.RunFrames(3);
  EXPECT_TRUE(aRef && bRef);
  for (engine::Node* tpl : {hit, knight, introKnight, chest}) {
    EXPECT_EQ(tpl->GetComponent<WakeProbe>()->awakeCount, 0);
  }
  EXPECT_FALSE(hit->activeSelf());
}

TEST_F(ObjectPoolTest, GrowingPoolsGrowAndFixedPoolsRunDry) {
  struct Case {
    bool fixedSize;
    int32_t poolSize;
    bool thirdIsGiven;
    int32_t created;
  };
  // With three requests and no returns, a growing pool of 2 creates a third copy and one of 0
  // creates all three, while a fixed pool stays at 2 or 0 and answers null.
  for (Case c : {Case{false, 2, true, 3}, Case{true, 2, false, 2}, Case{false, 0, true, 3},
                 Case{true, 0, false, 0}}) {
    SCOPED_TRACE(testing::Message() << "fixed " << c.fixedSize << " size " << c.poolSize);
    engine::Node* tpl = MakeTemplate("die");
    StartManager([&](ObjectPoolManager& m) {
      m.poolInfo = {{PoolObjectType::FX_Die, tpl, c.poolSize, c.fixedSize}};
    });
    int given = 0;
    for (int i = 0; i < 3; ++i) given += manager->GetObjectFromPool(PoolObjectType::FX_Die, {}) != nullptr;
    EXPECT_EQ(given == 3, c.thirdIsGiven);
    EXPECT_EQ(manager->FindPool("FX_Die")->ObjectsCreated(), c.created);
    // The frame after Destroy lets the old manager go before the next case builds its own FX_Die
    // pool.
    engine::Destroy(manager->GetNode());
    host.Step(0.1);
  }
}

TEST_F(ObjectPoolTest, BadKeysDuplicatesAndForeignReturns) {
  base::LogCapture log;
  engine::Node* first = MakeTemplate("first");
  engine::Node* second = MakeTemplate("second");
  engine::Node* other = MakeTemplate("other");
  StartManager([&](ObjectPoolManager& m) {
    // The fillers put the two FX_Bleeding entries at zero-based positions 2 and 5, the numbers the
    // error names; the later entry wins.
    m.poolInfo = {{PoolObjectType::FX_Hit, other, 1, false},
                  {PoolObjectType::FX_Die, other, 1, false},
                  {PoolObjectType::FX_Bleeding, first, 1, false},
                  {PoolObjectType::FX_DarkHit, other, 1, false},
                  {PoolObjectType::DamageValueEffect, other, 1, false},
                  {PoolObjectType::FX_Bleeding, second, 1, false}};
  });
  EXPECT_TRUE(log.Contains("Pool 2 & 5 have the same name. Assign different names.",
                           base::LogLevel::Error));
  EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
  EXPECT_EQ(Tag(manager->GetObjectFromPool(PoolObjectType::FX_Bleeding, {})), "second");

  // A monster id without a pool member names no pool.
  EXPECT_EQ(manager->GetObjectFromPool(static_cast<EnemyPoolObjectType>(20009), {}), nullptr);
  EXPECT_TRUE(log.Contains("Invalid pool name specified: 20009", base::LogLevel::Error));

  // An object of no pool is ignored; a copy offered to another pool is refused.
  engine::Node* stray = engine.CreateNode("Stray");
  manager->ReturnObjectToPool(stray);
  EXPECT_TRUE(stray->activeSelf());
  engine::Node* hit = manager->GetObjectFromPool(PoolObjectType::FX_Hit, {});
  ASSERT_NE(hit, nullptr);
  // Both pools use the same template, so the refusal rests on the pool name alone.
  manager->FindPool("FX_Die")->ReturnObjectToPool(hit->GetComponent<PoolObject>());
  EXPECT_TRUE(log.Contains("Trying to add object to incorrect pool FX_Hit FX_Die"));
  EXPECT_TRUE(hit->activeSelf());
}

TEST_F(ObjectPoolTest, DelayedReturnCountsScaledTime) {
  engine::Node* tpl = MakeTemplate("knight");
  StartManager([&](ObjectPoolManager& m) {
    m.bossPoolInfo = {{BossPoolObjectType::Imp, tpl, 1, true}};
  });
  engine::Node* imp = manager->GetObjectFromPool(BossPoolObjectType::Imp, {});
  ASSERT_NE(imp, nullptr);
  engine.GetClock().SetTimeScale(2.0f);
  // At time scale 2 the 1.2 s delay takes 0.6 real seconds: 0.5 s counts as 1.0 and leaves the
  // copy active, 0.65 s counts as 1.3 and has returned it.
  manager->ReturnObjectToPool(imp, 1.2f);
  host.RunSeconds(0.5, 0.05);
  EXPECT_TRUE(imp->activeSelf());
  host.RunSeconds(0.15, 0.05);
  EXPECT_FALSE(imp->activeSelf());
  EXPECT_TRUE(imp->GetComponent<PoolObject>()->isPooled);
}

}  // namespace
