// The shop and summon tabs as a player works them: a new guest in the game scene presses the rows
// and the tests read the data manager, the popups, the toast and what the devserver received.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/records/AttainmentPackage.h"
#include "data/records/MileageShopData.h"
#include "data/records/TimeData.h"
#include "data/records/UserData.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "platform/AdServiceStandIn.h"
#include "popups/PopupPackageStage.h"
#include "popups/PopupReward.h"
#include "screen/lobby/LobbyTabShopContent.h"
#include "screen/lobby/LobbyTabSummonContent.h"
#include "screen/lobby/LobbyUI.h"
#include "screen/shop/LobbyShopAdFreeItem.h"
#include "screen/shop/LobbyShopPackageStageItem.h"
#include "server/NetworkManager.h"
#include "tests/e2e/TitleFixture.h"

namespace {

// Path of the save call; the number and the bodies of these requests tell what was saved and when.
constexpr const char* kSave = "users/data/save";
constexpr const char* kShop = "Lobby/Panels/Shop/";
// A row number follows this prefix: row 0 is the free summon by ad, row 1 the one paid with
// jewels.
constexpr const char* kHeroRows = "Lobby/Panels/Summon/Hero/Rows/Viewport/Content/Hero/";

// Extends the title fixture with an ad service the tests control and with helpers for the shop and
// summon tabs. EnterGame has to come first; after that a test opens a tab, presses by node path,
// and compares the records with the saves that the devserver received.
class ShopGame : public TitleGame {
 public:
  explicit ShopGame(Options options = {}) : TitleGame(std::move(options)) {
    // A fresh ad stand-in per game, installed before the ad manager starts listening to it.
    auto ads = std::make_unique<platform::AdServiceStandIn>();
    ads_ = ads.get();
    platform::AdService::Install(std::move(ads));
  }

  platform::AdServiceStandIn& Ads() { return *ads_; }

  // A new guest past the tutorial in the game scene, the battle running and no popup up.
  void EnterGame() {
    // An ASSERT in a helper leaves only that helper. The macro carries the failure on, so this
    // method stops too; the tests wrap EnterGame in the same way.
    ASSERT_NO_FATAL_FAILURE(EnterAsNewGuest("Shopper"));
    UserData* user = DataManager::User();
    // The mission is replaced as a whole, so its spec data has to be looked up again for the new
    // id.
    user->guideMission = GuideMissionData(10020);
    user->guideMission->UpdateSpecData();
    user->stage = 40;
    // The stage and the mission were written straight into the record, so the tab locks have to be
    // worked out again.
    LobbyUI::Instance()->CheckLockTab();
    // Waits for the requests of the entry, which could otherwise be counted as saves of the test.
    ASSERT_TRUE(Settle());
  }
  // Presses the tab's button in the bar. The same button closes a tab that is already open, so
  // call this only while that tab is closed.
  void Open(const char* tab) {
    ASSERT_TRUE(Click(std::string("Lobby/TabBar/") + tab));
    StepSeconds(0.5);
  }
  // Waits up to two seconds for the popup and one more before pressing its button, then until no
  // popup is left, so that the next press reaches the tab below.
  void CloseRewardPopup() {
    ASSERT_TRUE(StepUntil([] { return IsShown(ePopupType::Reward); }, 2));
    StepSeconds(1.0);
    ASSERT_TRUE(Click("Popup/Reward/Confirm"));
    ASSERT_TRUE(WaitForClearScreen());
  }
  // The toast after a press, once it is up (empty when none came).
  std::string ToastAfter(const std::string& path) {
    // Clears the toast of an earlier press, which could otherwise be taken for the answer to this
    // one.
    ToastPop::Show(std::string());
    // A button that could not be pressed gives its own text, so it is not confused with a press
    // that showed no toast.
    if (!Click(path)) return "<no click>";
    // The result is ignored on purpose: running out of time means that no toast came, and the
    // empty string says so.
    StepUntil([&] { return !Toast().empty(); }, 1.0);
    return Toast();
  }
  // Lets pending requests finish first, so a save still on its way is counted. Compare two calls
  // of this to see whether an action saved.
  size_t Saves() {
    Settle();
    return RequestsTo(kSave).size();
  }
  // Does not wait by itself: call it after Saves or Settle, or the newest save may still be
  // missing.
  std::string LastSave() {
    auto saves = RequestsTo(kSave);
    return saves.empty() ? std::string() : saves.back().body;
  }
  // Returns a readable marker with the path when the node or its text is missing, so a failed
  // comparison names the node. Hidden rows can be read as well.
  std::string TextAt(const std::string& path) {
    engine::Node* n = GetEngine().FindByPath(path);
    auto* text = n ? n->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }

 private:
  platform::AdServiceStandIn* ads_ = nullptr;
};

// What a refused press must leave as it was.
using State = std::tuple<int64_t, int64_t, int64_t, int32_t, double, int32_t, double, int64_t, int32_t, int32_t>;
// Collects the balances, counters and waiting times in one tuple, so a single comparison covers
// them. The mileage counts are summed over all rows, and a hero counts as owned from one star up.
// The doubles are copied and not computed, so comparing them exactly is sound.
State Snapshot() {
  const UserData* user = DataManager::User();
  const TimeData* time = DataManager::Time();
  int32_t mileageCounts = 0;
  for (const MileageShopData& row : *DataManager::MileageShop()) mileageCounts += row.count;
  int32_t heroes = 0;
  for (const HeroData& hero : *DataManager::HeroList()) heroes += hero.star > 0 ? 1 : 0;
  // The order has to follow State. Several neighbours share a type, so a swap would still compile.
  return {DataManager::Jewel(), DataManager::Stone(), user->mileage, time->showHeroAdsCount, time->timeHeroAds,
          time->showFreeJewelCount, time->timeFreeJewel, user->accHeroSummon, mileageCounts, heroes};
}

TEST(ShopSummonTest, RefusalsShowTheirToastAndChangeNothing) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  TimeData* time = DataManager::Time();
  // Read once for all cases. The waits are set 600 seconds past it, far longer than the test needs
  // to reach them.
  const double now = NetworkManager::NowSeconds();
  // One refused press: setup brings the records into the refusing state after the tab is open,
  // then the press is made and its toast compared.
  struct Case {
    const char* what;
    const char* tab;
    int32_t subTab;  // -1: none
    std::function<void()> setup;
    std::string press;
    std::string toast;
  };
  const std::string mileageGold = std::string(kShop) + "Mileage/Gold/Buy";
  // All cases share one game and run in this order, so what one of them changes stays for the
  // next. Each setup therefore sets the values its own refusal depends on. The button pressed
  // depends on the row's state: Buy, Complete when sold out, or Lock.
  const Case cases[] = {
      {"jewels short", "Summon", LobbyTabSummonContent::HERO_TAB, [&] { dm->UseJewel(DataManager::Jewel()); },
       std::string(kHeroRows) + "1/Buy", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_JEWEL)},
      {"five ads used", "Summon", LobbyTabSummonContent::HERO_TAB, [&] { time->showHeroAdsCount = 5; },
       std::string(kHeroRows) + "0/Buy", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY)},
      {"ad waiting", "Summon", LobbyTabSummonContent::HERO_TAB,
       [&] {
         // One ad used is below the limit of five, so only the wait can refuse the press.
         time->showHeroAdsCount = 1;
         time->timeHeroAds = now + 600;
       },
       std::string(kHeroRows) + "0/Buy", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_TIME)},
      {"free jewels waiting", "Shop", LobbyTabShopContent::GOODS_TAB,
       [&] {
         time->showFreeJewelCount = 2;
         time->timeFreeJewel = now + 600;
       },
       std::string(kShop) + "Goods/Jewel0/Buy", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_TIME)},
      {"free jewels used", "Shop", LobbyTabShopContent::GOODS_TAB,
       [&] {
         time->showFreeJewelCount = 5;
         // No wait is left, so the refusal has to come from the daily limit.
         time->timeFreeJewel = 0;
       },
       std::string(kShop) + "Goods/Jewel0/Buy", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY)},
      {"no ad ready", "Summon", LobbyTabSummonContent::HERO_TAB,
       [&] {
         // No ad used and no wait: both earlier checks pass, and only the missing ad can refuse.
         time->showHeroAdsCount = 0;
         time->timeHeroAds = 0;
         game.Ads().outcome = platform::AdServiceStandIn::Outcome::ClosedEarly;
         // The loaded ad is closed early (no grant); the next load fails.
         ASSERT_TRUE(game.Click(std::string(kHeroRows) + "0/Buy"));
         game.StepSeconds(0.5);
         game.Ads().outcome = platform::AdServiceStandIn::Outcome::NotLoaded;
       },
       std::string(kHeroRows) + "0/Buy", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST)},
      {"mileage short", "Shop", LobbyTabShopContent::MILEAGE_TAB, [&] { user->mileage = 99; }, mileageGold,
       TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_MILEAGE)},
      {"mileage row sold out today", "Shop", LobbyTabShopContent::MILEAGE_TAB,
       [&] {
         // Plenty of mileage, so the price cannot be the reason; row 1 has reached its limit of
         // five a day.
         user->mileage = 10000;
         for (MileageShopData& row : *DataManager::MileageShop()) row.count = row.id == 1 ? 5 : 0;
       },
       std::string(kShop) + "Mileage/Gold/Complete", TitleGame::Text(LanguageID::MSG_NOT_ENOUGH_ADS_DAILY)},
      {"mileage row locked", "Shop", LobbyTabShopContent::MILEAGE_TAB,
       [&] {
         // Takes back the count of 5 from the case before, so that only the stage stands in the
         // way.
         for (MileageShopData& row : *DataManager::MileageShop()) row.count = 0;
         user->stage = 50;  // the legendary draw unlocks at stage 51
       },
       std::string(kShop) + "Mileage/HeroLegend/Lock", base::Format(TitleGame::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), 50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closes the open tab first. Two cases in a row may use the same tab, and Open would then
    // close it instead.
    if (LobbyUI::ActiveTab() != eLobbyTabType::None) LobbyUI::Instance()->SelectTab(eLobbyTabType::None);
    game.StepSeconds(0.4);
    ASSERT_NO_FATAL_FAILURE(game.Open(c.tab));
    LobbyUI::FindContent(LobbyUI::ActiveTab())->OnClickTab(c.subTab);
    // Runs after the sub-tab is chosen. It writes straight into the records, so UpdateData has to
    // follow to redraw the rows; otherwise the button to be pressed, such as Complete or Lock,
    // might not be up.
    c.setup();
    LobbyUI::FindContent(LobbyUI::ActiveTab())->UpdateData();
    game.StepFrames(1);
    // Taken after the setup, so only what the press itself changes can make a difference.
    const State before = Snapshot();
    EXPECT_EQ(game.ToastAfter(c.press), c.toast);
    // Gives a late ad or grant half a second to show itself before the second comparison.
    game.StepSeconds(0.5);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(TitleGame::IsShown(ePopupType::Reward));
  }
}

TEST(ShopSummonTest, FreeGoodsPlayTheAdAndGrantOnlyWhenWatched) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_NO_FATAL_FAILURE(game.Open("Shop"));
  EXPECT_TRUE(game.IsActive(std::string(kShop) + "Package"));  // every opening starts on the packages
  ASSERT_TRUE(game.Click(std::string(kShop) + "Tabs/Goods"));
  game.StepFrames(1);
  ASSERT_TRUE(game.IsActive(std::string(kShop) + "Goods"));
  EXPECT_FALSE(game.IsActive(std::string(kShop) + "Package"));
  const std::string freeJewel = std::string(kShop) + "Goods/Jewel0/Buy";
  EXPECT_EQ(game.TextAt(std::string(kShop) + "Goods/Jewel0/Amount"), "x30");
  // The price text of a free row is the number used today over the daily limit, so it starts at
  // "0/5" and reads "1/5" after one grant.
  EXPECT_EQ(game.TextAt(freeJewel + "/Price"), "0/5");
  EXPECT_FALSE(game.IsActive(std::string(kShop) + "Goods/Jewel0/Bonus"));  // bonus_rate 0
  EXPECT_EQ(game.TextAt(std::string(kShop) + "Goods/Jewel2/Bonus/Rate"), "+10%");
  TimeData* time = DataManager::Time();

  // Closed early: nothing granted, counted or saved.
  game.Ads().outcome = platform::AdServiceStandIn::Outcome::ClosedEarly;
  int64_t jewels = DataManager::Jewel();
  size_t saves = game.Saves();
  // The number of ads shown separates "the ad ran but was not finished" from "no ad ran"; in both
  // cases the jewels stay the same.
  const int shows = game.Ads().Shows();
  ASSERT_TRUE(game.Click(freeJewel));
  game.StepSeconds(0.5);
  EXPECT_EQ(game.Ads().Shows(), shows + 1);
  EXPECT_EQ(DataManager::Jewel(), jewels);
  EXPECT_EQ(time->showFreeJewelCount, 0);
  EXPECT_EQ(game.Saves(), saves);

  // Watched to the end: granted, counted with its wait, everything saved, the popup shows it.
  game.Ads().outcome = platform::AdServiceStandIn::Outcome::Completes;
  // The first ad was used up by being shown. The outcome is set before the new one is loaded, so
  // this ad can be watched to its end.
  game.Ads().LoadRewarded();
  game.StepFrames(1);
  ASSERT_TRUE(game.Click(freeJewel));
  game.StepSeconds(0.5);
  EXPECT_EQ(DataManager::Jewel(), jewels + 30);
  EXPECT_EQ(time->showFreeJewelCount, 1);
  // The wait starts at the moment of the grant, and some time passes before this line; the two
  // seconds of tolerance cover it.
  EXPECT_NEAR(time->timeFreeJewel, NetworkManager::NowSeconds() + DataManager::SHOP_FREE_GOODS_REMAIN_TIME, 2.0);
  // Exactly one save more, so the grant is not sent twice.
  EXPECT_EQ(game.Saves(), saves + 1);
  EXPECT_NE(game.LastSave().find("\"mileageShop\""), std::string::npos);  // All
  ASSERT_TRUE(TitleGame::IsShown(ePopupType::Reward));
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());
  EXPECT_EQ(game.TextAt(freeJewel + "/Price"), "1/5");
  EXPECT_TRUE(game.IsActive(freeJewel + "/Wait"));
  EXPECT_FALSE(game.TextAt(freeJewel + "/Wait/Time").empty());

  // Ad-free: no ad, its toast, granted and still counted with the wait.
  DataManager::User()->isAdFree = true;
  // The grant above started a wait that would refuse the next press even without ads, so it is
  // cleared here.
  time->timeFreeJewel = 0;
  jewels = DataManager::Jewel();
  const int showsBefore = game.Ads().Shows();
  LobbyUI::FindContent(eLobbyTabType::SHOP)->UpdateData();
  EXPECT_EQ(game.ToastAfter(freeJewel), TitleGame::Text(LanguageID::MSG_ADS_REMOVE_NOTI));
  // The same number of shows proves that the jewels came without an ad.
  EXPECT_EQ(game.Ads().Shows(), showsBefore);
  EXPECT_EQ(DataManager::Jewel(), jewels + 30);
  EXPECT_EQ(time->showFreeJewelCount, 2);
  EXPECT_GT(time->timeFreeJewel, NetworkManager::NowSeconds());
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());

  // The fifth of the day clears the wait; a stone row counts on its own counter.
  time->showFreeJewelCount = 4;
  time->timeFreeJewel = 0;
  LobbyUI::FindContent(eLobbyTabType::SHOP)->UpdateData();
  ASSERT_TRUE(game.Click(freeJewel));
  game.StepSeconds(0.5);
  EXPECT_EQ(time->showFreeJewelCount, 5);
  EXPECT_EQ(time->timeFreeJewel, 0);
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());
  const int64_t stones = DataManager::Stone();
  // The jewel counter stands at its limit of 5 by now, and the stone row still grants: the two do
  // not share a limit.
  ASSERT_TRUE(game.Click(std::string(kShop) + "Goods/Stone0/Buy"));
  game.StepSeconds(0.5);
  EXPECT_EQ(DataManager::Stone(), stones + 100);
  EXPECT_EQ(time->showFreeStoneCount, 1);
}

// Store rows open the end-of-service notice and grant nothing, whatever the store would say.
TEST(ShopSummonTest, StoreRowsOpenTheEndOfServiceNoticeAndGrantNothing) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_NO_FATAL_FAILURE(game.Open("Shop"));
  DataManager::User()->level = 10;  // the ad-free row is open from level 5
  struct Row {
    int32_t subTab;
    std::string press;
  };
  // One or two rows from each sub-tab that sells through the store; the sub-tab is chosen anew for
  // every press.
  const Row rows[] = {
      {LobbyTabShopContent::GOODS_TAB, std::string(kShop) + "Goods/Jewel3/Buy"},
      {LobbyTabShopContent::GOODS_TAB, std::string(kShop) + "Goods/Stone1/Buy"},
      {LobbyTabShopContent::PACKAGE_TAB, std::string(kShop) + "Package/Rows/Viewport/Content/tv_package_start/Buy"},
      {LobbyTabShopContent::SPECIAL_TAB, std::string(kShop) + "Special/AdFree/Buy"},
      {LobbyTabShopContent::SPECIAL_TAB, std::string(kShop) + "Special/Boost/Buy"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.press);
    LobbyUI::FindContent(eLobbyTabType::SHOP)->OnClickTab(row.subTab);
    game.StepFrames(1);
    // The state, the saves and the popup count are taken again for each row, so a failure points
    // to the row that caused it.
    const State before = Snapshot();
    const size_t saves = game.Saves();
    const int shown = game.popups.TimesShown(ePopupType::End);
    ASSERT_TRUE(game.Click(row.press));
    ASSERT_TRUE(game.WaitForPopup(ePopupType::End));
    EXPECT_EQ(game.popups.TimesShown(ePopupType::End), shown + 1);
    // The notice stays up for half a second before it is closed, so a grant that came with a delay
    // would still be seen below.
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Click("Popup/End/Close"));
    ASSERT_TRUE(game.WaitForClearScreen());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(game.Saves(), saves);
    // These two flags are not part of Snapshot, so they are checked on their own.
    EXPECT_FALSE(DataManager::IsAdFree());
    EXPECT_FALSE(DataManager::IsThirtyDaysBoost());
  }
  // Below its level the ad-free row is dimmed and its button does nothing, silently.
  DataManager::User()->level = 4;
  auto* shop = LobbyUI::Content<LobbyTabShopContent>(eLobbyTabType::SHOP);
  shop->OnClickTab(LobbyTabShopContent::SPECIAL_TAB);
  EXPECT_TRUE(game.IsActive(std::string(kShop) + "Special/AdFree/Dimmed"));
  const int shown = game.popups.TimesShown(ePopupType::End);
  // Calls the handler directly, so the handler's own level check is tested and not just whether
  // the button can be reached.
  shop->adFreeItem->OnClickBuyItem();
  game.StepSeconds(0.3);
  EXPECT_EQ(game.popups.TimesShown(ePopupType::End), shown);
}

// Package rows follow the purchase records; the boost row counts down a running boost.
TEST(ShopSummonTest, PackageRowsFollowThePurchaseRecords) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  ASSERT_NO_FATAL_FAILURE(game.Open("Shop"));
  DataManager* dm = DataManager::Instance();
  auto* shop = LobbyUI::Content<LobbyTabShopContent>(eLobbyTabType::SHOP);
  const std::string rows = std::string(kShop) + "Package/Rows/Viewport/Content/";
  // Refreshes the rows before looking, because the test changes the records behind the shop's
  // back. Each call therefore answers for the current records.
  auto shown = [&](const char* product) {
    shop->UpdateData();
    return game.IsActive(rows + product);
  };
  EXPECT_TRUE(shown("tv_package_start"));
  EXPECT_TRUE(shown("tv_package_legend_hero_growth_1"));
  EXPECT_FALSE(shown("tv_package_legend_hero_growth_2"));  // its condition was never bought
  // The records are added directly, without a store. The daily package has to come last, since its
  // time is changed through back() further down.
  dm->AddPurchaseRecord("tv_package_start", "r1");
  dm->AddPurchaseRecord("tv_package_legend_hero_growth_1", "r2");
  dm->AddPurchaseRecord("tv_package_daily", "r3");
  EXPECT_FALSE(shown("tv_package_start"));  // only once
  EXPECT_FALSE(shown("tv_package_legend_hero_growth_1"));
  EXPECT_TRUE(shown("tv_package_legend_hero_growth_2"));
  EXPECT_FALSE(shown("tv_package_daily"));  // bought today
  // Only the date of the record changes: a daily package is hidden by a purchase of today, not by
  // having been bought at all.
  DataManager::Purchases()->back().time = "2020-01-01T00:00:00";
  EXPECT_TRUE(shown("tv_package_daily"));  // bought on another day
  // This row is hidden by now, but its text can still be read.
  EXPECT_EQ(game.TextAt(rows + "tv_package_start/Discount/Value"), "80");
  EXPECT_EQ(game.TextAt(rows + "tv_package_daily/Jewel/Value"), "x300");

  // The stage package shows while a step of it is open, and hides once every step was paid.
  EXPECT_TRUE(shown("tv_stage_attainment_1"));
  EXPECT_EQ(game.TextAt(rows + "tv_stage_attainment_1/Jewel/Value"), "+1000");
  // The row's component is taken from its node, and its open handler is called in place of a
  // press.
  auto* stage = game.GetEngine().FindByPath(rows + "tv_stage_attainment_1")->GetComponent<LobbyShopPackageStageItem>();
  stage->OnClickOpen();
  ASSERT_TRUE(game.WaitForPopup(ePopupType::PackageStage));
  const PopupPackageStage* offer = PopupManager::GetPopup<PopupPackageStage>();
  ASSERT_TRUE(offer->Data().has_value());
  // The popup has to carry the data of the row that opened it; the ids of the records are the
  // values of the ProductID enum.
  EXPECT_EQ(offer->Data()->id, static_cast<int32_t>(ProductID::tv_stage_attainment_1));
  PopupManager::Hide(ePopupType::PackageStage);
  ASSERT_TRUE(game.WaitForClearScreen());
  // Marks every step as paid, also those of other stage packages, so no open step is left to keep
  // the row up.
  for (AttainmentPackage& pack : DataManager::Time()->listAttainmentPack) pack.rewarded = true;
  EXPECT_FALSE(shown("tv_stage_attainment_1"));

  // 5000 seconds are 1 h 23 min 20 s. The row shows only the largest unit, so its text equals that
  // of a plain hour, and the moments that pass before the check do not change it.
  DataManager::Time()->time30daysBoost = NetworkManager::NowSeconds() + 5000;  // 1 h 23 min left
  shop->OnClickTab(LobbyTabShopContent::SPECIAL_TAB);
  game.StepFrames(1);
  EXPECT_EQ(game.TextAt(std::string(kShop) + "Special/Boost/Buff"), "X2");
  EXPECT_EQ(game.TextAt(std::string(kShop) + "Special/Boost/RemainTime"), Util::GetLeftTimeStringForOneType(3600));
}

TEST(ShopSummonTest, SummonSpendsJewelsShowsTheDrawAndSavesAtOnce) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  // Adds the difference to 1000, which may be negative, so the balance is exact whatever the new
  // guest started with.
  dm->AddJewel(1000 - DataManager::Jewel());
  // Five short of the bound of 30, so the eleven draws below carry the counter over a level.
  user->accHeroSummon = 25;
  ASSERT_NO_FATAL_FAILURE(game.Open("Summon"));
  const std::string level = "Lobby/Panels/Summon/Hero/Rows/Viewport/Content/Hero/";
  EXPECT_EQ(game.TextAt(level + "Level"), base::Format(TitleGame::Text(LanguageID::SHOP_SUMMON_LEVEL), 1));
  EXPECT_EQ(game.TextAt(level + "Gauge/Exp"), "25/30");
  EXPECT_EQ(game.TextAt(std::string(kHeroRows) + "1/Buy/Price/Cost"), "300");
  EXPECT_EQ(game.TextAt(std::string(kHeroRows) + "1/Amount"), "x11");
  EXPECT_EQ(game.TextAt(std::string(kHeroRows) + "0/Buy/Price/Cost"), "0/5");

  const int64_t mileage = user->mileage;
  // Taken just before the press, so any save counted later belongs to the summon.
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click(std::string(kHeroRows) + "1/Buy"));
  game.StepFrames(1);
  ASSERT_TRUE(game.Settle());
  // 1000 - 300 jewels leaves 700, and 25 + 11 draws gives 36.
  EXPECT_EQ(DataManager::Jewel(), 700);
  EXPECT_EQ(user->accHeroSummon, 36);
  EXPECT_EQ(user->mileage, mileage + 3);
  // The draw is on the server before the tab closes (a kill cannot draw again).
  EXPECT_GT(game.Saves(), saves);
  EXPECT_NE(game.LastSave().find("\"accHeroSummon\":36"), std::string::npos);
  // The categories the draw can touch have to travel in one save: the balance and counter in the
  // user, and the items drawn.
  for (const char* category : {"\"user\"", "\"hero\"", "\"equipment\"", "\"book\""}) {
    EXPECT_NE(game.LastSave().find(category), std::string::npos) << category;
  }
  EXPECT_EQ(game.LastSave().find("\"mileageShop\""), std::string::npos);  // the summon tab's mask
  ASSERT_TRUE(TitleGame::IsShown(ePopupType::Reward));
  PopupReward* popup = PopupManager::GetPopup<PopupReward>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->locType, eRewardLocation::HERO_SUMMON);
  // Equal draws may share one entry with a higher count, so the counts are summed and not the
  // entries.
  int64_t drawn = 0;
  for (const RewardData& reward : popup->listRewardData) drawn += reward.count.ToInt64();
  EXPECT_EQ(drawn, 11);
  game.StepSeconds(1.0);
  ASSERT_TRUE(game.Screenshot("summon-draw"));
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());
  // The level follows the counter: 36 is past 30, the bound of level 1.
  EXPECT_EQ(game.TextAt(level + "Level"), base::Format(TitleGame::Text(LanguageID::SHOP_SUMMON_LEVEL), 2));
  // Level 2 runs from 30 to 100. The gauge shows the part inside the level: 36 - 30 = 6 of 70.
  EXPECT_EQ(game.TextAt(level + "Gauge/Exp"), "6/70");

  // A counter on a level's bound belongs to the next level: the gauge starts empty.
  user->accHeroSummon = 100;
  // The counter was written directly, so the tab has to be refreshed before its texts are read.
  LobbyUI::Instance()->Refresh(eLobbyTabType::SUMMON, false);
  EXPECT_EQ(game.TextAt(level + "Level"), base::Format(TitleGame::Text(LanguageID::SHOP_SUMMON_LEVEL), 3));
  EXPECT_EQ(game.TextAt(level + "Gauge/Exp"), "0/150");
  auto* tab = LobbyUI::Content<LobbyTabSummonContent>(eLobbyTabType::SUMMON);
  // The bar is checked apart from the text, as the two are separate parts of the screen.
  EXPECT_FLOAT_EQ(tab->iamgeSummonHeroLv->fillAmount, 0.0f);

  // A free hero summon by ad counts the ad and its wait, and saves at once too.
  const size_t beforeAd = game.Saves();
  // The ad row draws three, so the counter goes from 100 to 103.
  ASSERT_TRUE(game.Click(std::string(kHeroRows) + "0/Buy"));
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Time()->showHeroAdsCount, 1);
  EXPECT_EQ(user->accHeroSummon, 103);
  EXPECT_GT(game.Saves(), beforeAd);
  EXPECT_NE(game.LastSave().find("\"accHeroSummon\":103"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());
  EXPECT_TRUE(game.IsActive(std::string(kHeroRows) + "0/Info"));  // the countdown shows while it waits
  // Closing the tab sends nothing more: the summons are saved.
  const size_t beforeClose = game.Saves();
  // Pressing the button of the open tab closes it, the moment at which changes not yet saved would
  // be sent.
  ASSERT_TRUE(game.Click("Lobby/TabBar/Summon"));
  game.StepSeconds(0.5);
  EXPECT_EQ(game.Saves(), beforeClose);
}

TEST(ShopSummonTest, TheBookSubTabShowsPastTheBookStageAndBookSummonsCountNothing) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* dm = DataManager::Instance();
  UserData* user = DataManager::User();
  const int32_t bookStage = dm->GetIntConfig(ConfigType::book_open_stage);
  // Standing on the configured stage is not enough: the sub-tab appears one stage later.
  user->stage = bookStage;
  ASSERT_NO_FATAL_FAILURE(game.Open("Summon"));
  EXPECT_FALSE(game.IsActive("Lobby/Panels/Summon/Tabs/Book"));
  user->stage = bookStage + 1;
  auto* tab = LobbyUI::Content<LobbyTabSummonContent>(eLobbyTabType::SUMMON);
  // The stage changed while the tab was open, so the tab has to be set up again to show its new
  // button.
  tab->InitData();
  ASSERT_TRUE(game.IsActive("Lobby/Panels/Summon/Tabs/Book"));
  ASSERT_TRUE(game.Click("Lobby/Panels/Summon/Tabs/Book"));
  game.StepFrames(1);
  EXPECT_EQ(tab->activeTabIdx, LobbyTabSummonContent::BOOK_TAB);
  // Makes sure that the jewels are enough for the book row, so the press cannot end in a refusal.
  dm->AddJewel(200);
  // A copy of the record, not a reference; otherwise the comparisons below would compare the
  // counters with themselves.
  const UserData counters = *user;
  ASSERT_TRUE(game.Click("Lobby/Panels/Summon/Book/Rows/Viewport/Content/Book/1/Buy"));
  game.StepFrames(1);
  ASSERT_TRUE(TitleGame::IsShown(ePopupType::Reward));
  EXPECT_EQ(PopupManager::GetPopup<PopupReward>()->locType, eRewardLocation::BOOK_SUMMON);
  EXPECT_EQ(user->accHeroSummon, counters.accHeroSummon);
  EXPECT_EQ(user->accWeaponSummon, counters.accWeaponSummon);
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());
  // The open sub-tab is kept while the tab is closed.
  ASSERT_TRUE(game.Click("Lobby/TabBar/Summon"));
  game.StepSeconds(0.5);
  // The summon tab comes back on the books, unlike the shop, which starts on the packages at every
  // opening.
  ASSERT_NO_FATAL_FAILURE(game.Open("Summon"));
  EXPECT_TRUE(game.IsActive("Lobby/Panels/Summon/Book"));
}

TEST(ShopSummonTest, MileageExchangesMarkTheTabAndALegendaryDrawSavesAtOnce) {
  ShopGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  UserData* user = DataManager::User();
  user->stage = 60;
  // Enough for both exchanges: 100 for the gold and 3000 for the draw, which leaves 200.
  user->mileage = 3300;
  ASSERT_NO_FATAL_FAILURE(game.Open("Shop"));
  // The shop's content object is kept because the test reads its isSaveNeed mark later on.
  auto* shop = LobbyUI::Content<LobbyTabShopContent>(eLobbyTabType::SHOP);
  shop->OnClickTab(LobbyTabShopContent::MILEAGE_TAB);
  const std::string gold = std::string(kShop) + "Mileage/Gold/";
  EXPECT_EQ(game.TextAt(std::string(kShop) + "Mileage/Balance/Value"), "3,300");
  EXPECT_EQ(game.TextAt(gold + "Daily/Count"), base::Format(TitleGame::Text(LanguageID::SHOP_MILEAGE_BUY_COUNT), 0, 5));
  EXPECT_FALSE(game.IsActive(gold + "Lock"));
  EXPECT_FALSE(game.IsActive(gold + "Complete"));

  // Gold: paid, counted, granted, and saved only when the tab closes.
  const int64_t coins = DataManager::Coin();
  size_t saves = game.Saves();
  ASSERT_TRUE(game.Click(gold + "Buy"));
  game.StepFrames(1);
  EXPECT_EQ(user->mileage, 3200);
  EXPECT_EQ(DataManager::Coin(), coins + 100000);
  EXPECT_EQ(game.TextAt(gold + "Daily/Count"), base::Format(TitleGame::Text(LanguageID::SHOP_MILEAGE_BUY_COUNT), 1, 5));
  // No save yet. The mark below remembers that one is due, so several cheap exchanges can share
  // one save.
  EXPECT_EQ(game.Saves(), saves);
  EXPECT_TRUE(shop->isSaveNeed);
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());

  // The legendary draw: one random legendary hero, saved at once with the shop's mask.
  ASSERT_TRUE(game.Click(std::string(kShop) + "Mileage/HeroLegend/Buy"));
  game.StepFrames(1);
  EXPECT_EQ(user->mileage, 200);
  // The draw is random, so it is saved at once and not left for the closing of the tab; leaving
  // the game cannot undo it.
  EXPECT_EQ(game.Saves(), saves + 1);
  EXPECT_NE(game.LastSave().find("\"mileageShop\""), std::string::npos);
  EXPECT_NE(game.LastSave().find("\"hero\""), std::string::npos);
  PopupReward* popup = PopupManager::GetPopup<PopupReward>();
  ASSERT_NE(popup, nullptr);
  // One entry and of the hero type: the draw gives a single hero and nothing beside it.
  ASSERT_EQ(popup->listRewardData.size(), 1u);
  EXPECT_EQ(popup->listRewardData[0].type, eRewardType::HERO);
  ASSERT_NO_FATAL_FAILURE(game.CloseRewardPopup());
  // The one draw of the day is used, so the row shows as complete although its stage is still
  // open.
  EXPECT_TRUE(game.IsActive(std::string(kShop) + "Mileage/HeroLegend/Complete"));  // daily limit 1
}

// Every page of both tabs, in English and in German (the longest words).
TEST(ShopSummonTest, ScreenshotsOfTheShopAndSummonPages) {
  for (int language : {1, 6}) {
  GameHarness::Options options;
  options.language = language;
  // A new game for each language, as the language is an option given at the start; the old one is
  // destroyed at the end of the round.
  ShopGame game(options);
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // Four digits, so the pictures also show the separator of the thousands.
  DataManager::User()->mileage = 1234;
  ASSERT_NO_FATAL_FAILURE(game.Open("Shop"));
  auto* shop = LobbyUI::Content<LobbyTabShopContent>(eLobbyTabType::SHOP);
  const char* shopPages[] = {"package", "special", "goods", "mileage"};
  // The loop index is the sub-tab number, so the names above have to stay in the order of the
  // sub-tabs.
  for (int32_t i = 0; i < 4; ++i) {
    shop->OnClickTab(i);
    game.StepSeconds(0.2);
    ASSERT_TRUE(game.Screenshot(std::to_string(language) + "-shop-" + std::to_string(i) + "-" + shopPages[i]));
  }
  // Raised before the tab is opened, because the book page is reached only past its stage.
  DataManager::User()->stage = 200;
  ASSERT_NO_FATAL_FAILURE(game.Open("Summon"));
  auto* summon = LobbyUI::Content<LobbyTabSummonContent>(eLobbyTabType::SUMMON);
  const char* summonPages[] = {"hero", "equip", "book"};
  for (int32_t i = 0; i < 3; ++i) {
    summon->OnClickTab(i);
    game.StepSeconds(0.2);
    // The language and the page number in the name keep the pictures of the two rounds apart.
    ASSERT_TRUE(game.Screenshot(std::to_string(language) + "-summon-" + std::to_string(i) + "-" + summonPages[i]));
  }
  }
}

}  // namespace
