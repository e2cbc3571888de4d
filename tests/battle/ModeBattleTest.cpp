// The side modes: entered through the in-game manager, played to a win or a loss, with the
// player's ledger and the saves before and after, and the return to the stage battle.
#include <algorithm>

#include "battle/PromotionBattleController.h"
#include "battle/UnitBoss.h"
#include "data/spec/ClassUpMetaData.h"
#include "tests/battle/StageBattleTestSupport.h"

namespace battletest {
namespace {

using base::Decimal;

class ModeBattleTest : public StageBattleFixture {
 protected:
  int AllSaves() const {
    return static_cast<int>(
        std::count_if(saves.begin(), saves.end(), [](const RecordedSave& s) { return s.categories.size() > 5; }));
  }
  bool Fighting() { return InGameManager::Battle() != nullptr && InGameManager::Battle()->State() == eBattleState::Battle; }
  UnitBoss* Boss() {
    engine::Node* n = host.GetEngine().ActiveScene().FindByPath("Game/Battle/Enemies/Boss");
    return n ? n->GetComponent<UnitBoss>() : nullptr;
  }
};

TEST_F(ModeBattleTest, PromotionWinRaisesTheClassLevelAndALossChangesNothing) {
  StartBattle();
  UserData* user = DataManager::User();
  for (bool win : {false, true}) {
    SCOPED_TRACE(win ? "win" : "loss");
    const int32_t before = user->classLevel;
    InGameManager::EnterBattle(eBattleMode::Promotion);
    auto* promotion = dynamic_cast<PromotionBattleController*>(InGameManager::Battle());
    ASSERT_NE(promotion, nullptr);
    ASSERT_NE(promotion->classUpData, nullptr);
    EXPECT_EQ(promotion->classUpData->class_level, before + 1);
    ASSERT_TRUE(StepUntil([&] { return Fighting(); }, 30));
    ASSERT_NE(Boss(), nullptr);
    EXPECT_FLOAT_EQ(promotion->GetEnemyHpRate(), 1.0f);
    saves.clear();
    if (win) {
      Boss()->hp = Decimal(int32_t{1});
      ASSERT_TRUE(StepUntil([&] { return user->classLevel == before + 1; }, 10));
      EXPECT_EQ(AllSaves(), 1);
    } else {
      Boss()->hp = Boss()->maxHp = Decimal(int64_t{1000000000000});
      promotion->clearCompleteTime = 2.0f;
      ASSERT_TRUE(StepUntil([&] { return InGameManager::Battle()->State() == eBattleState::End; }, 10));
      EXPECT_EQ(user->classLevel, before);
    }
    StepSeconds(3);
    EXPECT_EQ(InGameManager::BattleMode(), eBattleMode::Stage) << "back to the stage battle";
    ASSERT_NE(dynamic_cast<StageBattleController*>(InGameManager::Battle()), nullptr);
    EXPECT_EQ(user->classLevel, win ? before + 1 : before);
  }
}

}  // namespace
}  // namespace battletest
