// Pooled objects go back to their pools whatever the state of what they hang under: with the HUD
// switched off, the damage numbers and the reward feed's lines (children of the HUD) still
// return, so the game scene's nodes and the pools stay bounded over minutes of play.
#include <gtest/gtest.h>

#include <string>

#include "battle/ObjectPoolManager.h"
#include "battle/ObjectPoolTypes.h"
#include "battle/Pool.h"
#include "engine/Engine.h"
#include "tests/support/GameHarness.h"

namespace {

size_t Nodes(engine::Engine& engine) {
  size_t n = 0;
  engine.ForEachNode([&](engine::Node*) { ++n; });
  return n;
}

int64_t Made(const std::string& pool) {
  const ObjectPoolManager* pools = ObjectPoolManager::Instance();
  const Pool* p = pools ? pools->FindPool(pool) : nullptr;
  return p ? p->ObjectsCreated() : 0;
}

}  // namespace

TEST(PoolReturnTest, PooledObjectsReturnWhileTheHudIsInactive) {
  GameHarness game;
  game.Boot();
  const std::string enter =
      "waitfor Title/GuestLogin 60\nwait 1\nclick Title/GuestLogin\nwaitfor Title/Start 60\nwait 1\n"
      "click Title/Start\nwaitfor Popup/NickName/Input 10\nwait 1\nclick Popup/NickName/Input\ntype PoolKnight\n"
      "click Popup/NickName/Confirm\nwait 3\n";
  ASSERT_EQ(game.RunScript(enter), engine::ScriptRunner::State::Finished);
  auto& engine = game.GetEngine();
  engine::Node* hud = engine.FindByPath("Hud");
  ASSERT_NE(hud, nullptr);
  game.StepSeconds(30);
  hud->SetActive(false);
  game.StepSeconds(30);
  const size_t nodes = Nodes(engine);
  const std::string damage = ObjectPool::ToName(ObjectPool::PoolObjectType::DamageValueEffect);
  const std::string reward = ObjectPool::ToName(ObjectPool::UIPoolObjectType::InGameRewardItem);
  const int64_t damageMade = Made(damage);
  const int64_t rewardMade = Made(reward);
  EXPECT_GT(damageMade, 0) << "the battle shows damage numbers";
  for (int minute = 0; minute < 3; ++minute) {
    game.StepSeconds(60);
    ASSERT_TRUE(game.Settle());
  }
  // A few more may be made for a busier moment of the battle, never one per hit.
  EXPECT_LE(Made(damage), damageMade + 8) << "damage numbers never return to their pool";
  EXPECT_LE(Made(reward), rewardMade + 4) << "reward lines never return to their pool";
  EXPECT_LE(Nodes(engine), nodes + 150) << "the game scene's nodes keep growing";
}
