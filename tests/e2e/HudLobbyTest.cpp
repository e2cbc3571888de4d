// The battle HUD and the lobby as a player meets them: a new guest enters the game scene, then
// the tests press what a player presses and read the data manager, the screen and what the
// devserver received.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "battle/BattleController.h"
#include "battle/InGameManager.h"
#include "battle/UnitHero.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "data/records/HeroData.h"
#include "data/spec/SkillMetaData.h"
#include "data/records/TimeData.h"
#include "data/records/TrainingData.h"
#include "data/records/UserData.h"
#include "data/spec/TrainingMetaData.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "platform/AdServiceStandIn.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/DeploymentSettings.h"
#include "screen/cards/EquipCard.h"
#include "screen/cards/LobbyCard.h"
#include "screen/cards/RewardUI.h"
#include "screen/hud/CoinBonus.h"
#include "screen/hud/IGCard.h"
#include "screen/hud/InGameReward.h"
#include "screen/hud/InGameRewardItem.h"
#include "screen/hud/InGameUI.h"
#include "screen/hud/NotiUI.h"
#include "screen/lobby/LobbyTabContentBase.h"
#include "screen/lobby/LobbyTabMainContent.h"
#include "screen/lobby/LobbyTabRelicContent.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/AttributionManager.h"
#include "server/NetworkManager.h"
#include "tests/e2e/HudGame.h"

namespace {

// Opening, switching and closing tabs: the dimmer, the saves with their masks, the guide arrows
// and the shop visits, as one table of steps.
TEST(HudLobbyTest, TabsOpenSwitchAndCloseWithOneSaveForAMarkedPanel) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  LobbyUI* lobby = LobbyUI::Instance();
  struct Step {
    const char* press;  // a path, or "" for ShowTabBtnGuide(KNIGHTS)
    bool markOpenFirst;
    eLobbyTabType openAfter;
    int savesSent;
    const char* savedCategory;  // a key the save carries, when one is sent
    bool knightsArrow;
    size_t shopVisits;
  };
  const Step steps[] = {
      {"Lobby/TabBar/Knights", false, eLobbyTabType::KNIGHTS, 0, "", false, 0},
      {"Lobby/TabBar/Knights", false, eLobbyTabType::None, 0, "", false, 0},  // unmarked: no save
      {"Lobby/TabBar/Knights", false, eLobbyTabType::KNIGHTS, 0, "", false, 0},
      {"Lobby/TabBar/Shop", true, eLobbyTabType::SHOP, 1, "\"hero\"", false, 1},  // knights saved on switching
      {"", false, eLobbyTabType::SHOP, 0, "", true, 1},                          // the guide points at knights
      {"Lobby/TabBar/Shop", true, eLobbyTabType::None, 1, "\"mileageShop\"", true, 1},  // own button: arrows stay
      {"Lobby/TabBar/Dungeon", true, eLobbyTabType::DUNGEON, 0, "", false, 1},  // opening hides the arrows
      {"Lobby/Panels/Dungeon/Close", true, eLobbyTabType::None, 0, "", false, 1},  // the dungeon never saves
      {"Lobby/TabBar/Shop", false, eLobbyTabType::SHOP, 0, "", false, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.press);
    if (step.markOpenFirst) {
      if (LobbyTabContentBase* open = HudGame::Panel(LobbyUI::ActiveTab())) open->SetNeedSave();
    }
    ASSERT_TRUE(game.Settle());
    const size_t before = game.Saves();
    if (*step.press) {
      ASSERT_TRUE(game.Click(step.press));
    } else {
      lobby->ShowTabBtnGuide(eLobbyTabType::KNIGHTS, true);
    }
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(LobbyUI::ActiveTab(), step.openAfter);
    for (LobbyTabContentBase* panel : LobbyUI::ContentList()) {
      EXPECT_EQ(panel->GetNode()->activeSelf(), panel->Type() == step.openAfter) << static_cast<int>(panel->Type());
    }
    EXPECT_EQ(game.IsActive("Lobby/TabDimmed"), step.openAfter != eLobbyTabType::None);
    EXPECT_EQ(game.Saves() - before, static_cast<size_t>(step.savesSent));
    if (step.savesSent > 0) {
      EXPECT_NE(game.LastSave().find(step.savedCategory), std::string::npos);
    }
    EXPECT_EQ(game.IsActive("Lobby/TabBar/Knights/Guide"), step.knightsArrow);
    EXPECT_EQ(game.ShopVisits(), step.shopVisits);
  }

  // Reopening within the close slide keeps the panel and slides it back to 0.
  ASSERT_TRUE(game.Click("Lobby/TabBar/Shop"));
  game.StepSeconds(0.1);
  ASSERT_TRUE(game.Click("Lobby/TabBar/Shop"));
  game.StepSeconds(0.5);
  EXPECT_TRUE(HudGame::PanelShown(eLobbyTabType::SHOP));
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(HudGame::Panel(eLobbyTabType::SHOP)->GetNode())->anchoredPosition.y, 0.0f);

  // Closing with nothing open does nothing; a lock cover takes the tap and tells why.
  lobby->HideAllTab();
  game.StepSeconds(0.4);
  lobby->HideAllTab();
  EXPECT_FALSE(game.IsActive("Lobby/TabDimmed"));
  game.PassTutorial(10001);
  ASSERT_TRUE(game.Click("Lobby/TabBar/Knights"));
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);
  ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, 1.0));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_GUIDE_MISSION_FIRST));
}

// A kill of the app while a marked panel is open loses nothing: the pause saves it.
TEST(HudLobbyTest, APauseSavesTheMarkedOpenPanel) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  ASSERT_TRUE(game.Click("Lobby/TabBar/Knights"));
  game.StepSeconds(0.4);
  HeroData* hero = DataManager::Instance()->GetHeroData(10001);
  ASSERT_NE(hero, nullptr);
  hero->exp = 4321;
  HudGame::Panel(eLobbyTabType::KNIGHTS)->SetNeedSave();
  ASSERT_TRUE(game.Settle());
  const size_t before = game.Saves();
  game.GetEngine().PostAppEvent(engine::AppEvent::Pause);
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  ASSERT_EQ(game.Saves(), before + 1);
  EXPECT_NE(game.LastSave().find("4321"), std::string::npos);
  // The mark is spent: closing the tab afterwards saves nothing more.
  ASSERT_TRUE(game.Click("Lobby/TabBar/Knights"));
  game.StepSeconds(0.4);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(game.Saves(), before + 1);
}

// A tab's panel is built when the tab is first opened: until then the lobby's redraws of it do
// nothing, its red dot is read from the player's data, and a jump to one of its sub-tabs builds
// it, opens it and selects the sub-tab.
TEST(HudLobbyTest, TabPanelsAreBuiltWhenFirstOpened) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  LobbyUI* lobby = LobbyUI::Instance();
  EXPECT_TRUE(LobbyUI::ContentList().empty());
  EXPECT_EQ(game.Node("Lobby/Panels/Knights")->ChildCount(), 0u);
  lobby->Refresh();
  for (int type = 0; type <= 6; ++type) lobby->Refresh(static_cast<eLobbyTabType>(type), true);
  game.StepFrames(2);
  EXPECT_TRUE(LobbyUI::ContentList().empty());

  // The training dot follows the gold, with no training panel.
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  dm->UseCoin(DataManager::Coin());
  user->mastery = 0;
  user->exp = base::Decimal();
  user->stage = 1;  // no class promotion due
  for (TrainingData& line : *DataManager::TrainingList()) line.lv = std::max(line.lv, 1);  // none free
  ASSERT_FALSE(DataManager::CanPromotion());
  lobby->UpdateRedDot();
  EXPECT_FALSE(game.IsActive("Lobby/TabBar/Training/RedDot"));
  dm->AddCoin(int64_t{1} << 40);
  lobby->UpdateRedDot();
  EXPECT_TRUE(game.IsActive("Lobby/TabBar/Training/RedDot"));
  EXPECT_EQ(LobbyUI::FindContent(eLobbyTabType::TRAINING), nullptr);
  user->stage = 40;

  // Opened by its button: built at its path, drawn, and closed by its own close button.
  ASSERT_TRUE(game.Click("Lobby/TabBar/Training"));
  game.StepSeconds(0.4);
  ASSERT_NE(LobbyUI::FindContent(eLobbyTabType::TRAINING), nullptr);
  EXPECT_TRUE(HudGame::PanelShown(eLobbyTabType::TRAINING));
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Training/GoldPage/List"));
  ASSERT_TRUE(game.Click("Lobby/Panels/Training/Close"));
  game.StepSeconds(0.4);
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);

  // A jump to a sub-tab of a tab never opened.
  ASSERT_EQ(LobbyUI::FindContent(eLobbyTabType::RELIC), nullptr);
  lobby->GotoRune();
  game.StepSeconds(0.4);
  auto* relic = LobbyUI::BuiltContent<LobbyTabRelicContent>(eLobbyTabType::RELIC);
  ASSERT_NE(relic, nullptr);
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::RELIC);
  EXPECT_EQ(relic->activeTab, LobbyTabRelicContent::TAB_RUNE);
  EXPECT_FALSE(relic->listRuneItem.empty());
  const std::vector<LobbyTabContentBase*> built = LobbyUI::ContentList();
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0]->Type(), eLobbyTabType::TRAINING);
  EXPECT_EQ(built[1]->Type(), eLobbyTabType::RELIC);
}

// The HUD of the stage battle, the speed toggle, the coin double and the coin bubble with the
// rewarded ad's outcomes.
TEST(HudLobbyTest, StageHudSpeedCoinDoubleAndCoinBubble) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  InGameUI* hud = InGameUI::Instance();
  hud->SetWaveInfo("");
  EXPECT_EQ(game.TextAt("Hud/Safe/StageInfo/Info"), TitleGame::Text(LanguageID::COMMON_STAGE) + " 40");
  EXPECT_TRUE(game.IsActive("Hud/Safe/StageInfo/EnemyGauge/ChestIcon"));
  EXPECT_FALSE(game.IsActive("Hud/Safe/StageInfo/TimeRemain"));
  EXPECT_FALSE(game.IsActive("Hud/GiveUp"));
  EXPECT_TRUE(game.IsActive("Hud/EnterBoss"));
  hud->SetWaveInfo("Ogre King");
  EXPECT_EQ(game.TextAt("Hud/Safe/StageInfo/Name"), "Ogre King");
  EXPECT_TRUE(game.IsActive("Hud/Safe/StageInfo/TimeRemain"));
  EXPECT_TRUE(game.IsActive("Hud/Safe/StageInfo/EnemyGauge/BossIcon"));
  EXPECT_TRUE(game.IsActive("Hud/GiveUp"));
  EXPECT_FALSE(game.IsActive("Hud/EnterBoss"));
  EXPECT_TRUE(game.IsActive("Hud/ContinueBoss"));
  EXPECT_FALSE(game.IsActive("Hud/ContinueMission"));

  // Speed: x2 and back, a save (user and time) each time.
  for (float expected : {2.0f, 1.0f}) {
    ASSERT_TRUE(game.Settle());
    const size_t before = game.Saves();
    ASSERT_TRUE(game.Click("Hud/Speed"));
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(DataManager::User()->timescale, expected);
    EXPECT_EQ(game.GetEngine().GetClock().TimeScale(), expected);
    EXPECT_EQ(game.Saves(), before + 1);
    EXPECT_NE(game.LastSave().find("\"time\""), std::string::npos);
  }

  // Coin double: the dialog in the player's language, then the rewarded ad in the standard order.
  ASSERT_TRUE(game.Click("Hud/CoinDouble"));
  ASSERT_TRUE(game.WaitForPopup(ePopupType::Common, 1.0));
  EXPECT_EQ(TitleGame::Common()->textTitle->text, TitleGame::Text(LanguageID::COIN_DOUBLE_TITLE));
  EXPECT_NE(TitleGame::CommonMessage().find("20"), std::string::npos) << TitleGame::CommonMessage();
  game.StepSeconds(0.4);
  ASSERT_TRUE(game.Click("Popup/Common/Cancel"));
  ASSERT_TRUE(game.WaitForClearScreen());

  platform::AdServiceStandIn* ads = HudGame::Ads();
  ASSERT_NE(ads, nullptr);
  for (const HudGame::AdCase& c : HudGame::AdCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(game.PrepareAd(c));
    DataManager::Time()->timeCoinDouble = 0;
    const int shows = ads->Shows();
    ASSERT_TRUE(game.Click("Hud/CoinDouble"));
    ASSERT_TRUE(game.WaitForPopup(ePopupType::Common, 1.0));
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.Settle());
    const size_t saves = game.Saves();
    ASSERT_TRUE(game.Click("Popup/Common/Confirm"));
    game.StepSeconds(0.3);  // the ad closes, the manager answers 0.1 s later
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(DataManager::CanDoubleCoin(), c.granted);
    EXPECT_EQ(game.Saves(), saves + (c.granted ? 1u : 0u));
    EXPECT_EQ(ads->Shows(), shows + (c.adFree || c.toast ? 0 : 1));
    EXPECT_EQ(game.Toast() == TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST), c.toast) << game.Toast();
  }
  // While it runs the button only says so.
  ASSERT_TRUE(game.WaitForClearScreen());
  ASSERT_TRUE(game.Click("Hud/CoinDouble"));
  game.StepFrames(2);
  EXPECT_FALSE(TitleGame::IsShown(ePopupType::Common));
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::COIN_DOUBLE_ACTIVE));

  // The coin bubble: up while its timer runs to 120 s of game time, then gone.
  CoinBonus* bonus = CoinBonus::Instance();
  ASSERT_NE(bonus, nullptr);
  bonus->ShowButton();
  game.StepFrames(1);
  EXPECT_TRUE(game.IsActive("Hud/CoinBonus/Body"));
  // Shown directly its timer runs from 0 (from 10 when a check shows it): 120 s.
  game.StepSeconds(118);
  EXPECT_TRUE(bonus->IsShown());
  game.StepSeconds(3);
  EXPECT_FALSE(bonus->IsShown());
  // Claimed: the coins, the count, the quest and one save of user, time and quest, for a watched
  // ad or the ad-free purchase; a closed ad only takes the bubble away, a missing one leaves it.
  for (const HudGame::AdCase& c : HudGame::AdCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(game.PrepareAd(c));
    bonus->ShowButton();
    const int64_t offered = bonus->reward;
    const int64_t coins = DataManager::Coin();
    const double count = DataManager::Time()->coinRCount;
    ASSERT_TRUE(game.Settle());
    const size_t before = game.Saves();
    ASSERT_TRUE(game.Click("Hud/CoinBonus/Body"));
    game.StepSeconds(0.3);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(bonus->IsShown(), c.toast);
    EXPECT_EQ(DataManager::Coin(), coins + (c.granted ? offered : 0));
    EXPECT_EQ(DataManager::Time()->coinRCount, count + (c.granted ? 1 : 0));
    EXPECT_EQ(offered % 100, 0);
    EXPECT_EQ(game.Saves(), before + (c.granted ? 1u : 0u));
    if (c.granted) {
      EXPECT_NE(game.LastSave().find("\"quest\""), std::string::npos);
    }
    PopupManager::Hide(ePopupType::Reward);
    ASSERT_TRUE(game.WaitForClearScreen(3));
  }
}

// The offline reward's Double plays the rewarded ad: doubled for a watched ad or the ad-free
// purchase, not for one closed early or missing.
TEST(HudLobbyTest, OfflineRewardDoublePlaysTheRewardedAd) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  DataManager::User()->isIntroView = false;
  DataManager* dm = DataManager::Instance();
  for (const HudGame::AdCase& c : HudGame::AdCases()) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(game.PrepareAd(c));
    game.GetEngine().GetClock().SetTimeScale(0.0f);  // the battle stands still: no kill pays meanwhile
    Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, std::to_string(NetworkManager::NowSeconds() - 125.9 * 60));
    ASSERT_TRUE(dm->CanOfflineReward());
    const int64_t owed = dm->OfflineCoin();
    ASSERT_GT(owed, 0);
    const int64_t before = DataManager::Coin();
    PopupManager::Show(ePopupType::OfflineReward, false);
    game.StepSeconds(0.4);
    ASSERT_EQ(DataManager::Coin(), before + owed);  // paid on show
    ASSERT_TRUE(game.Click("Popup/OfflineReward/Double"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(DataManager::Coin(), before + owed * (c.granted ? 2 : 1));
    EXPECT_EQ(game.Toast() == TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST), c.toast) << game.Toast();
    PopupManager::Hide(ePopupType::OfflineReward);
    PopupManager::Hide(ePopupType::Reward);
    game.GetEngine().GetClock().SetTimeScale(1.0f);
    ASSERT_TRUE(game.WaitForClearScreen(3));
  }
}

// The HUD of each battle mode: the banner's texts, the gauges and the buttons shown.
TEST(HudLobbyTest, TheHudOfEachBattleMode) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  struct Case {
    eBattleMode mode;
    const char* boss;  // "" for a plain wave
    bool timeBar, chest, giveUp, enterBoss, continueBoss, continueMission;
  };
  const Case cases[] = {
      {eBattleMode::Stage, "", false, true, false, true, false, false},
      {eBattleMode::Stage, "Ogre King", true, false, true, false, true, false},
      {eBattleMode::Promotion, "", true, false, true, false, false, false},
      {eBattleMode::Promotion, "Warden", true, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.boss);
    if (InGameManager::BattleMode() != c.mode) {
      InGameManager::EnterBattle(c.mode);
      ASSERT_TRUE(game.StepUntil([&] { return InGameManager::Battle() != nullptr && InGameManager::BattleMode() == c.mode; }, 5));
      game.StepSeconds(0.5);
    }
    InGameUI* hud = InGameUI::Instance();
    hud->SetWaveInfo(c.boss);
    game.StepFrames(2);
    const std::string info = game.TextAt("Hud/Safe/StageInfo/Info");
    switch (c.mode) {
      case eBattleMode::Stage: EXPECT_EQ(info, TitleGame::Text(LanguageID::COMMON_STAGE) + " 40"); break;
      case eBattleMode::Promotion:
        EXPECT_EQ(info, TitleGame::Text(LanguageID::DUNGEON_PROMOTION_TITLE));
        if (!*c.boss) {
          EXPECT_EQ(game.TextAt("Hud/Safe/StageInfo/Name"), InGameUI::PromotionName(DataManager::User()->classLevel));
        }
        break;
      default: break;
    }
    if (*c.boss) {
      EXPECT_EQ(game.TextAt("Hud/Safe/StageInfo/Name"), c.boss);
    }
    EXPECT_EQ(game.IsActive("Hud/Safe/StageInfo/TimeRemain"), c.timeBar);
    EXPECT_EQ(game.IsActive("Hud/Safe/StageInfo/EnemyGauge/ChestIcon"), c.chest);
    EXPECT_EQ(game.IsActive("Hud/Safe/StageInfo/EnemyGauge/BossIcon"), !c.chest);
    EXPECT_EQ(game.IsActive("Hud/GiveUp"), c.giveUp);
    EXPECT_EQ(game.IsActive("Hud/EnterBoss"), c.enterBoss);
    EXPECT_EQ(game.IsActive("Hud/ContinueBoss"), c.continueBoss);
    EXPECT_EQ(game.IsActive("Hud/ContinueMission"), c.continueMission);
    EXPECT_TRUE(game.IsActive("Hud/Safe/GuideMission/Bar"));
    ASSERT_TRUE(game.Screenshot("mode-" + std::to_string(static_cast<int>(c.mode)) + (*c.boss ? "-boss" : "")));
  }
}

// The top bar after balance changes; the mail and video badges.
TEST(HudLobbyTest, TopBarBalancesAndBadges) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  dm->AddCoin(999'999 - DataManager::Coin());
  LobbyUI::Top()->Refresh();
  EXPECT_EQ(game.TextAt("Lobby/Top/Bar/Coin/Value"), "999,999");
  dm->AddCoin(1);
  LobbyUI::Top()->Refresh();
  EXPECT_EQ(game.TextAt("Lobby/Top/Bar/Coin/Value"), "1.00M");
  EXPECT_EQ(game.TextAt("Lobby/Top/Bar/UserName"), "HudKnight");

  Preference::SavePreference(Pref::EXIST_POST, 0);
  DataManager::Time()->videoHistory.clear();
  LobbyUI::Top()->Refresh();
  EXPECT_FALSE(game.IsActive("Lobby/Top/MailBox/Noti"));
  EXPECT_TRUE(game.IsActive("Lobby/Top/Video/Noti"));
  Preference::SavePreference(Pref::EXIST_POST, 2);
  for (const auto& row : SpecDataManager::Instance()->VideoUrl()) DataManager::Time()->videoHistory.push_back(row.id);
  LobbyUI::Top()->Refresh();
  EXPECT_TRUE(game.IsActive("Lobby/Top/MailBox/Noti"));
  EXPECT_FALSE(game.IsActive("Lobby/Top/Video/Noti"));
  // The buttons open their popups (or say that the popup is not built yet) without failing.
  EXPECT_TRUE(game.Click("Lobby/Top/Setting"));
}

// Skill cards: the veil while the skill charges, a tap that starts it, and the refusals.
TEST(HudLobbyTest, SkillCardsShowTheCoolDownAndStartTheSkill) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // A second hero (one the battle has a unit for) joins the deck.
  HeroData* second = nullptr;
  for (HeroData& h : *DataManager::HeroList()) {
    if (h.id == LobbyTabMainContent::TITLE_HERO_ID || h.MetaData() == nullptr || h.SkillCoolTime() <= 0) continue;
    h.level = std::max(h.level, 1);
    h.star = std::max(h.star, 1);
    DataManager::User()->deck = {LobbyTabMainContent::TITLE_HERO_ID, h.id};
    InGameManager::Battle()->ChangeHero();
    if (InGameManager::Battle()->FindHero(h.id) != nullptr) {
      second = &h;
      break;
    }
  }
  ASSERT_NE(second, nullptr);
  LobbyTabMainContent* main = LobbyUI::MainTabContent();
  main->Refresh(true);  // as the knights tab does after a deck change
  game.StepFrames(2);
  ASSERT_EQ(main->listCard.size(), 8u) << "no card for the title hero";
  auto* card = game.Node("Lobby/Main/Cards/1")->GetComponent<IGCard>();
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->hero.Get(), nullptr);
  EXPECT_TRUE(game.IsActive("Lobby/Main/Cards/2/Lock"));
  EXPECT_FALSE(game.IsActive("Lobby/Main/Cards/1/Lock"));
  // Freshly in battle the skill charges: the veil with the seconds left; a tap does nothing.
  game.StepFrames(1);
  EXPECT_TRUE(game.IsActive("Lobby/Main/Cards/1/CoolTime/Veil"));
  EXPECT_NE(game.TextAt("Lobby/Main/Cards/1/CoolTime/Veil/Text"), "0");
  const float mana = InGameManager::Battle()->mana;
  ASSERT_TRUE(game.Click("Lobby/Main/Cards/1"));
  game.StepFrames(1);
  EXPECT_NE(card->hero->State(), eUnitState::SkillStart);
  // Charged, in a fight: no veil, and a tap starts the skill.
  ASSERT_TRUE(game.StepUntil([] { return InGameManager::Battle()->battleState == eBattleState::Battle; }, 30));
  card->hero->SetSkillCoolTimeCharge();
  game.StepFrames(1);
  EXPECT_FALSE(game.IsActive("Lobby/Main/Cards/1/CoolTime/Veil"));
  ASSERT_TRUE(game.Click("Lobby/Main/Cards/1"));
  game.StepFrames(2);
  const bool started = card->hero->State() == eUnitState::SkillStart || card->hero->State() == eUnitState::Skill ||
                       InGameManager::Battle()->mana < mana;
  EXPECT_TRUE(started) << "mana " << mana << " -> " << InGameManager::Battle()->mana << " state "
                       << static_cast<int>(card->hero->State()) << " battle "
                       << static_cast<int>(InGameManager::Battle()->battleState) << " cost "
                       << (second->SkillMetaData() ? second->SkillMetaData()->mana : -1);
  // Once the unit is gone the card reads as having none.
  DataManager::User()->deck = {LobbyTabMainContent::TITLE_HERO_ID};
  InGameManager::Battle()->ChangeHero();
  game.StepFrames(2);
  EXPECT_EQ(card->hero.Get(), nullptr);
  main->Refresh(true);
  game.StepFrames(2);
  EXPECT_EQ(main->listCard.size(), 8u);
  EXPECT_FALSE(game.IsActive("Lobby/Main/Cards/1/CoolTime"));
}

// The party's gauge texts are written again only when what they show changed: each change of the
// health, the mana or a maximum shows in the next frame (the battle stands still meanwhile).
TEST(HudLobbyTest, ThePartyGaugeTextsFollowHealthManaAndTheirMaximums) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  LobbyTabMainContent* main = LobbyUI::MainTabContent();
  BattleController* battle = InGameManager::Battle();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(battle, nullptr);
  game.GetEngine().GetClock().SetTimeScale(0.0f);
  game.StepFrames(2);
  auto shows = [&](const char* what) {
    game.StepFrames(1);
    EXPECT_EQ(main->textHp->text, battle->HeroesHpState()) << what;
    EXPECT_EQ(main->textMana->text, battle->HeroesManaState()) << what;
  };
  shows("at the start");
  const std::string full = main->textHp->text;
  battle->hp = base::Decimal(int32_t{1});
  shows("health down to 1");
  EXPECT_NE(main->textHp->text, full);
  battle->mana = 0.5f;
  shows("mana at a half");
  battle->mana = 0.75f;  // the same text ("1"), formatted or not
  shows("mana a little more");
  const base::Decimal max = battle->GetHerosMaxHp();
  for (TrainingData& line : *DataManager::TrainingList()) {
    if (line.MetaData() != nullptr && line.MetaData()->train_type == eTrainingType::HP) line.lv += 5;
  }
  ASSERT_NE(battle->GetHerosMaxHp(), max) << "the health training raises the maximum";
  shows("a higher maximum");
  battle->hp = battle->GetHerosMaxHp();
  shows("full again");
}

// The awaken gauges under the awaken button: the cool-down gauge while it cools down, the active
// gauge while it runs, neither while it is ready or locked; their fills run down from full.
TEST(HudLobbyTest, TheAwakenGaugesShowTheirStateUnlessLocked) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const std::string cool = "Lobby/Main/Awaken/CoolGauge";
  const std::string active = "Lobby/Main/Awaken/ActiveGauge";
  auto fill = [&](const std::string& gauge) {
    return game.Node(gauge + "/Fill")->GetComponent<engine::Image>()->fillAmount;
  };
  const struct {
    int32_t guide;
    eAwakenState state;
    bool coolShown, activeShown;
  } cases[] = {
      {10020, eAwakenState::COOLTIME, true, false}, {10020, eAwakenState::ACTIVE, false, true},
      {10020, eAwakenState::READY, false, false},   {10015, eAwakenState::COOLTIME, false, false},
      {10015, eAwakenState::ACTIVE, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.guide) + " state " + std::to_string(static_cast<int>(c.state)));
    game.PassTutorial(c.guide);
    InGameManager::ChangeAwakenState(c.state);
    game.StepFrames(1);
    EXPECT_EQ(game.IsActive(cool), c.coolShown);
    EXPECT_EQ(game.IsActive(active), c.activeShown);
    InGameManager::ChangeAwakenState(eAwakenState::NONE);
  }
  game.PassTutorial(10020);
  InGameManager::ChangeAwakenState(eAwakenState::COOLTIME);
  game.StepFrames(1);
  const float coolStart = fill(cool);
  game.StepSeconds(1.0);
  EXPECT_GT(coolStart, 0.9f);
  EXPECT_LT(fill(cool), coolStart);
  InGameManager::ChangeAwakenState(eAwakenState::ACTIVE);
  game.StepFrames(1);
  const float activeStart = fill(active);
  game.StepSeconds(1.0);
  EXPECT_GT(activeStart, 0.9f);
  EXPECT_LT(fill(active), activeStart);
}

// The kill-reward feed: lines stack up to nine, a zero adds nothing, and lines go by themselves.
TEST(HudLobbyTest, RewardFeedStacksAndExpires) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  InGameReward* feed = InGameUI::RewardList();
  ASSERT_NE(feed, nullptr);
  feed->Clear();
  feed->AddReward(RewardData(eRewardType::COIN, 0, 0));
  EXPECT_TRUE(feed->listActiveItem.empty());
  for (int i = 1; i <= 10; ++i) feed->AddReward(RewardData(eRewardType::COIN, 0, 1000 * i));
  EXPECT_EQ(feed->listActiveItem.size(), 9u);
  EXPECT_EQ(feed->listActiveItem.front()->Data()->count, base::Decimal(int64_t{10000}));
  game.StepSeconds(0.4);
  InGameRewardItem* newest = feed->listActiveItem.front().Get();
  EXPECT_EQ(newest->textAmount->text, "10,000");
  EXPECT_FLOAT_EQ(newest->rtItem->anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(feed->listActiveItem[3]->rtItem->anchoredPosition.y, InGameRewardItem::PlaceY(3));
  EXPECT_FLOAT_EQ(InGameRewardItem::PlaceY(8), 120.0f);
  game.Screenshot("feed");
  game.StepSeconds(1.5);
  EXPECT_TRUE(feed->listActiveItem.empty());
  // Clear during a line's life returns it at once.
  feed->AddReward(RewardData(eRewardType::EXP, 0, 5));
  feed->Clear();
  EXPECT_TRUE(feed->listActiveItem.empty());
}

// The shared cards: stars, gauge texts, levels and the reward cell's amount and refusals.
TEST(HudLobbyTest, CardsDrawTheirRecords) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  engine::Node* parent = game.Node("Lobby/Main");
  LobbyCard* card = LobbyCard::Build(parent, "TestCard", {}, {120, 150});
  HeroData hero = *DataManager::Instance()->GetHeroData(LobbyTabMainContent::TITLE_HERO_ID);
  for (int star : {5, 6}) {
    hero.star = star;
    card->Show(&hero, true);
    EXPECT_EQ(card->goStarUnder5->activeSelf(), star < 6);
    EXPECT_EQ(card->goStarOver5->activeSelf(), star > 5);
    if (star == 5) {
      EXPECT_TRUE(card->listStar[4]->activeSelf());
    } else {
      EXPECT_EQ(card->textStar->text, "x6");
    }
  }
  EquipCard* equip = EquipCard::Build(parent, "TestEquip", {}, {100, 100});
  const EquipMetaData& row = SpecDataManager::Instance()->Equip().front();
  for (auto [lv, level, dimmed] : {std::tuple{-1, "", true}, {0, "", false}, {3, "+3", false}}) {
    EquipData item(row);
    item.lv = lv;
    equip->Show(item);
    EXPECT_EQ(equip->textLevel->text, level);
    EXPECT_EQ(equip->goDimmed->activeSelf(), dimmed);
  }
  RewardUI* cell = RewardUI::Build(parent, "TestCell", {}, 120);
  RewardData coins(eRewardType::COIN, 0, 1'234'567);
  cell->SetData(&coins);
  EXPECT_TRUE(cell->coinObj->activeSelf());
  EXPECT_EQ(cell->coinValueText->text, "x1,234,567");
  RewardData unknown(eRewardType::HERO, 987654, 1);
  cell->SetData(&unknown);
  EXPECT_FALSE(cell->GetNode()->activeSelf()) << "an unknown hero hides the cell";
  RewardData equipReward(eRewardType::EQUIP, row.id, 2);
  cell->SetData(&equipReward);
  EXPECT_TRUE(cell->GetNode()->activeSelf());
  EXPECT_FALSE(cell->equipCard->isClick) << "a reward card opens nothing";
  cell->SetData(nullptr);
  EXPECT_FALSE(cell->GetNode()->activeSelf());
}

// Screenshots: the game scene with the HUD and the lobby closed, and with each tab's panel open,
// in English, and the battle in the languages with the longest or widest words.
TEST(HudLobbyTest, ScreenshotsOfTheHudInOtherLanguages) {
  for (int language : {5, 6, 7}) {  // JP, DE, RU
    GameHarness::Options options;
    options.language = language;
    HudGame game(options);
    ASSERT_NO_FATAL_FAILURE(game.EnterGame());
    game.PassTutorial();
    game.StepSeconds(2);
    ASSERT_TRUE(game.Screenshot("battle-" + std::to_string(language)));
    ASSERT_TRUE(game.Click("Lobby/TabBar/Equip"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Screenshot("equip-" + std::to_string(language)));
  }
}

TEST(HudLobbyTest, ScreenshotsOfTheHudAndEachTab) {
  HudGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  game.PassTutorial();
  game.StepSeconds(3);
  ASSERT_TRUE(game.Screenshot("00-battle"));
  const char* tabs[] = {"Shop", "Knights", "Training", "Dungeon", "Equip", "Relic", "Summon"};
  int i = 1;
  for (const char* tab : tabs) {
    ASSERT_TRUE(game.Click(std::string("Lobby/TabBar/") + tab)) << tab;
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.IsActive(std::string("Lobby/Panels/") + tab));
    ASSERT_TRUE(game.Screenshot("0" + std::to_string(i++) + "-" + tab));
  }
  ASSERT_TRUE(game.Click("Lobby/Panels/Summon/Close"));
  game.StepSeconds(0.5);
  EXPECT_EQ(LobbyUI::ActiveTab(), eLobbyTabType::None);
}

}  // namespace
