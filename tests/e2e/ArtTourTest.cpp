// A new player's intro and prologue, then a grown account's tour of the battle (nine heroes and a
// wave, the chest, a boss), every tab and sub-tab and every popup with the packaged art set
// (skipped, saying why, when Debian's wesnoth-1.16-data is not installed): nothing is drawn as a
// placeholder. Screenshots of each step in English and Korean go to the build tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleController.h"
#include "battle/BattleScene.h"
#include "battle/UnitEnemy.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/records/BookData.h"
#include "data/records/EquipData.h"
#include "data/records/HeroData.h"
#include "data/records/RuneData.h"
#include "data/records/UserData.h"
#include "engine/ArtLibrary.h"
#include "engine/SpriteLibrary.h"
#include "popups/PopupEquipInfo.h"
#include "popups/PopupHeroInfo.h"
#include "popups/PopupManager.h"
#include "popups/PopupOpener.h"
#include "popups/ePopupType.h"
#include "screen/lobby/LobbyUI.h"
#include "tests/e2e/HudGame.h"
#include "tests/support/ContentFiles.h"

namespace {

using engine::ArtLibrary;
using engine::SpriteLibrary;

class ArtTourTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (!ContentFiles::ArtSetInstalled()) {
      GTEST_SKIP() << "the art set (Debian package wesnoth-1.16-data) is not installed at "
                   << ArtLibrary::kDebianRoot;
    }
    ASSERT_TRUE(ContentFiles::UseArtSet());
  }
  void TearDown() override { ContentFiles::DropArtSet(); }
};

TEST_P(ArtTourTest, EveryTabAndPopupDrawsNoPlaceholder) {
  GameHarness::Options options;
  options.language = GetParam();
  const std::string lang = GetParam() == 2 ? "ko" : "en";
  HudGame game(options);
  // A new player: the intro's party and the prologue's boss.
  ASSERT_NO_FATAL_FAILURE(game.SignInAsGuest());
  ASSERT_TRUE(game.Click("Title/Start"));
  ASSERT_TRUE(game.WaitFor("Popup/NickName/Input"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/NickName/Input"));
  ASSERT_TRUE(game.Type("HudKnight"));
  ASSERT_TRUE(game.Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(game.WaitFor("Popup/End/Close", 20));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Click("Popup/End/Close"));
  ASSERT_TRUE(game.WaitForClearScreen());
  game.StepSeconds(2.0);
  ASSERT_TRUE(game.Screenshot(lang + "-00-intro"));
  ASSERT_TRUE(game.WaitFor("Game/Battle/Enemies/Boss", 120));
  game.StepSeconds(5);
  ASSERT_TRUE(game.Screenshot(lang + "-00-prologue-boss"));
  ASSERT_NO_FATAL_FAILURE(game.SkipIntro());
  ASSERT_TRUE(game.StepUntil([] { return InGameManager::Battle() != nullptr; }, 10));
  game.PassTutorial();

  // Grown: every hero owned and nine in the party, every item, book and rune owned.
  UserData* user = DataManager::User();
  user->deck.clear();
  for (HeroData& hero : *DataManager::HeroList()) {
    hero.star = std::max(hero.star, 3);
    hero.level = std::max(hero.level, 30);
    if (user->deck.size() < static_cast<size_t>(BattleScene::kAllySlots) && hero.id < 90000) user->deck.push_back(hero.id);
  }
  int n = 0;
  for (EquipData& equip : *DataManager::EquipList()) {
    equip.lv = n % 3 == 0 ? -1 : n % 7;  // some not owned yet, under the cover
    equip.count = n % 5;
    ++n;
  }
  for (BookData& book : *DataManager::Book()) book.lv = 5;
  for (RuneData& rune : *DataManager::Rune()) rune.lv = 5;
  InGameManager::Battle()->ChangeHero();
  LobbyUI::Instance()->Refresh(eLobbyTabType::None, true);
  InGameUI::Instance()->UpdateData();
  auto enemies = [](bool chest) {
    int count = 0;
    for (const auto& ref : InGameManager::Battle()->listBattleUnit) {
      const auto* enemy = dynamic_cast<const UnitEnemy*>(ref.Get());
      if (enemy != nullptr && !enemy->Dead() && (enemy->EnemyType() == eEnemyType::Chest) == chest) ++count;
    }
    return count;
  };
  ASSERT_TRUE(game.StepUntil([&] { return InGameManager::Battle()->State() == eBattleState::Battle && enemies(false) >= 2; }, 30));
  game.StepSeconds(0.4);
  ASSERT_TRUE(game.Screenshot(lang + "-01-party-and-wave"));
  ASSERT_TRUE(game.StepUntil([&] { return enemies(true) > 0; }, 120));
  // The grown party would open the chest at once: it holds out for the picture, then opens.
  UnitEnemy* chest = nullptr;
  for (const auto& ref : InGameManager::Battle()->listBattleUnit) {
    if (auto* enemy = dynamic_cast<UnitEnemy*>(ref.Get()); enemy && enemy->EnemyType() == eEnemyType::Chest) chest = enemy;
  }
  ASSERT_NE(chest, nullptr);
  EnemyData sturdy;
  sturdy.hp = base::Decimal(int64_t{1'000'000'000'000});
  chest->SetData(sturdy);
  // The grown stage opens its offers on its own: out of the chest's way.
  PopupManager::RemoveAllLayer();
  while (PopupManager::TopType() != ePopupType::None) {
    PopupManager::Hide(PopupManager::TopType());
    game.StepSeconds(0.6);
  }
  // The party walks up to it.
  ASSERT_TRUE(game.StepUntil([] { return InGameManager::Battle()->State() == eBattleState::Battle; }, 20));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Screenshot(lang + "-02-chest"));
  DamageData open;
  open.damage = chest->Hp();
  chest->Damage(open);
  game.StepSeconds(1);
  InGameManager::Battle()->EnterStageBoss();
  game.StepSeconds(2.5);
  ASSERT_TRUE(game.Screenshot(lang + "-03-boss"));
  // The party wins (a lost fight would open its advice over the tour).
  if (engine::Node* bossNode = game.Node("Game/Battle/Enemies/Boss")) {
    if (auto* boss = bossNode->GetComponent<UnitEnemy>()) {
      DamageData blow;
      blow.damage = boss->Hp();
      boss->Damage(blow);
    }
  }
  game.StepSeconds(3);
  while (PopupManager::TopType() != ePopupType::None) {
    PopupManager::Hide(PopupManager::TopType());
    game.StepSeconds(0.6);
  }

  // Every tab and sub-tab.
  ASSERT_NO_FATAL_FAILURE(
      game.VisitEveryTab([&](const std::string& stop) { ASSERT_TRUE(game.Screenshot(lang + "-" + stop)); }));

  // Every popup a player can meet (not the loading screens, which change scenes), with data
  // where it shows a record.
  DataManager* dm = DataManager::Instance();
  for (int kind = static_cast<int>(ePopupType::Common); kind <= static_cast<int>(ePopupType::End); ++kind) {
    const auto type = static_cast<ePopupType>(kind);
    if (type == ePopupType::StartLoading || type == ePopupType::Loading) continue;
    if (type == ePopupType::Achievement) continue;  // a tab of the quest popup, not one of its own
    SCOPED_TRACE(kind);
    std::vector<RewardData> rewards = {RewardData(eRewardType::COIN, 0, 50000), RewardData(eRewardType::JEWEL, 0, 2500),
                                       RewardData(eRewardType::STONE, 0, 120)};
    switch (type) {
      case ePopupType::Reward: PopupOpener::ShowRewards(rewards, eRewardLocation::NONE); break;
      case ePopupType::ClearReward: PopupOpener::ShowClearReward(rewards); break;
      case ePopupType::StageClear: PopupOpener::ShowStageClear("Stage 40"); break;
      case ePopupType::HeroInfo:
        PopupManager::Show(type);
        if (auto* p = PopupManager::GetPopup<PopupHeroInfo>()) p->SetData(dm->GetHeroData(user->deck.back()));
        break;
      case ePopupType::EquipInfo:
        PopupManager::Show(type);
        if (auto* p = PopupManager::GetPopup<PopupEquipInfo>()) {
          EquipData item(SpecDataManager::Instance()->Equip().back());
          item.lv = 3;
          p->SetData(item);
        }
        break;
      default: PopupManager::Show(type); break;
    }
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.Screenshot(lang + "-popup-" + std::to_string(kind)));
    PopupManager::Hide(type);
    game.StepSeconds(0.6);
    PopupManager::RemoveAllLayer();
    while (PopupManager::TopType() != ePopupType::None) {
      PopupManager::Hide(PopupManager::TopType());
      game.StepSeconds(0.6);
    }
  }
  EXPECT_EQ(SpriteLibrary::Instance().PlaceholderSummary(), "0 sprites drawn as placeholders");
}

INSTANTIATE_TEST_SUITE_P(Languages, ArtTourTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 2 ? "Korean" : "English"; });

}  // namespace
