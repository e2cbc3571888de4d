// The reward popup, the stage-clear banner with the boss reward, and the offline reward, driven
// through their buttons; each is photographed into the build tree.
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/RewardManager.h"
#include "data/records/ConfigData.h"
#include "server/NetworkManager.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "popups/PopupClearReward.h"
#include "popups/PopupOfflineReward.h"
#include "popups/PopupOpener.h"
#include "popups/PopupReward.h"
#include "popups/PopupStageClear.h"
#include "popups/RewardItem.h"
#include "screen/cards/RewardUI.h"
#include "tests/support/RecordingNetworkManager.h"

namespace {

using T = ePopupType;

const std::string kShots = std::string(TAVRIN_BUILD_DIR) + "/screenshots/popups/";

class RewardPopupsTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    auto* network = Find("Services")->AddComponent<RecordingNetworkManager>();
    network->uidValue = 7301;
    network->onSave = [this](SaveItemList items, SaveResultCallback) { saves.push_back(items.size()); };
    data = Find("Services")->AddComponent<DataManager>();
    Find("Services")->AddComponent<RewardManager>();
    UserData user;
    user.uid = 7301;
    data->SetUserData(user);
  }

  // Rows revealed under a popup's rows node.
  int Revealed(const std::string& rows) {
    int n = 0;
    engine::Node* parent = Find(rows);
    if (!parent) return -1;
    for (RewardItem* item : parent->GetComponentsInChildren<RewardItem>(true)) n += item->IsShow() ? 1 : 0;
    return n;
  }
  int Rows(const std::string& rows) {
    engine::Node* parent = Find(rows);
    return parent ? static_cast<int>(parent->GetComponentsInChildren<RewardItem>(true).size()) : -1;
  }

  DataManager* data = nullptr;
  std::vector<size_t> saves;
};

const char* kRewardRows = "Popup/Reward/Rows/Viewport/Content";

TEST_F(RewardPopupsTest, RewardRowsRevealThenConfirmClosesAndAppendsRevealOnlyNewRows) {
  PopupOpener::ShowRewards({{eRewardType::COIN, 0, 1500}, {eRewardType::JEWEL, 0, 0}, {eRewardType::ORE, 0, 30}},
                           eRewardLocation::NONE);
  ASSERT_TRUE(Visible("Popup/Reward"));
  EXPECT_EQ(Rows(kRewardRows), 2);  // the jewel of count 0 gets no row
  EXPECT_EQ(Revealed(kRewardRows), 0);
  EXPECT_FALSE(Visible("Popup/Reward/Confirm"));
  EXPECT_FALSE(Visible("Popup/Reward/Summon1"));
  // Confirm pressed before the reveal ends keeps the popup.
  Run(0.22);
  auto* popup = PopupManager::GetPopup<PopupReward>();
  popup->OnClickRewardClose();
  Run(0.3);
  EXPECT_EQ(Revealed(kRewardRows), 2);
  ASSERT_TRUE(Visible("Popup/Reward/Confirm"));
  EXPECT_FALSE(Visible("Popup/Reward/Summon1"));  // no summon location
  EXPECT_EQ(Find(std::string(kRewardRows) + "/Row0/Body/Cell/coin/Value")->GetComponent<engine::Text>()->text, "x1,500");

  // Rewards given while it shows are appended and revealed; the first rows stay.
  popup->SetData({{eRewardType::STONE, 0, 4}}, eRewardLocation::HERO_SUMMON);
  EXPECT_EQ(Rows(kRewardRows), 3);
  EXPECT_EQ(popup->locType, eRewardLocation::NONE);
  Run(0.2);
  EXPECT_EQ(Revealed(kRewardRows), 3);
  ASSERT_TRUE(host->Screenshot(kShots + "reward.png"));

  ASSERT_TRUE(Click("Popup/Reward/Confirm"));
  Run(0.3);
  EXPECT_FALSE(Visible("Popup/Reward"));
  EXPECT_EQ(Rows(kRewardRows), 0);  // rows go with the fade-out
}

TEST_F(RewardPopupsTest, SummonAgainMergesDrawsAndPaysJewels) {
  std::vector<RewardData> list{{eRewardType::HERO, 1, 1}, {eRewardType::HERO, 1, 2}, {eRewardType::COIN, 0, 5}};
  PopupReward::AddCheckRewardData(list, {eRewardType::HERO, 1, 3});
  PopupReward::AddCheckRewardData(list, {eRewardType::HERO, 2, 1});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].count, base::Decimal(4));
  EXPECT_EQ(list[3].rewardID, 2);

  // The hero summon is offered again by the shop's grand hero chest row: 900 jewels (10 mileage)
  // for chest 90003 (35 heroes).
  // With fewer jewels than one summon costs, neither button shows.
  data->AddJewel(899);
  PopupOpener::ShowRewards({{eRewardType::COIN, 0, 1}}, eRewardLocation::HERO_SUMMON);
  Run(0.5);
  auto* popup = PopupManager::GetPopup<PopupReward>();
  ASSERT_TRUE(popup->shopData);
  EXPECT_FALSE(Visible("Popup/Reward/Summon1"));
  EXPECT_FALSE(Visible("Popup/Reward/Summon2"));
  ASSERT_TRUE(Click("Popup/Reward/Confirm"));
  Run(0.3);
  // Between one and three prices: only the once button, which pays and draws the chest anew.
  data->AddJewel(1101);
  PopupOpener::ShowRewards({{eRewardType::COIN, 0, 1}}, eRewardLocation::HERO_SUMMON);
  Run(0.5);
  EXPECT_TRUE(Visible("Popup/Reward/Summon1"));
  EXPECT_FALSE(Visible("Popup/Reward/Summon2"));
  EXPECT_EQ(popup->textMileage1->text, "+10");
  EXPECT_EQ(popup->textMileage2->text, "+30");
  EXPECT_EQ(popup->textSummonCost2->text, "2,700");
  ASSERT_TRUE(host->Screenshot(kShots + "reward_summon.png"));
  const int64_t summoned = DataManager::User()->accHeroSummon;
  ASSERT_TRUE(Click("Popup/Reward/Summon1"));
  EXPECT_EQ(DataManager::Jewel(), 1100);
  EXPECT_EQ(DataManager::User()->accHeroSummon, summoned + 35);
  Run(0.8);
  EXPECT_GE(Rows(kRewardRows), 1);
  EXPECT_EQ(Revealed(kRewardRows), Rows(kRewardRows));
  EXPECT_EQ(popup->locType, eRewardLocation::HERO_SUMMON);
  EXPECT_FALSE(Visible("Popup/Reward/Summon2"));
}

TEST_F(RewardPopupsTest, StageClearClosesTwoSecondsAfterItsLastShowWithTheClearReward) {
  PopupManager::Show(T::ClearReward, false);
  PopupManager::GetPopup<PopupClearReward>()->SetData(
      {{eRewardType::COIN, 0, 120}, {eRewardType::EXP, 0, 0}, {eRewardType::ORE, 0, 3}, {eRewardType::JEWEL, 0, 1}});
  PopupManager::Show(T::StageClear, false);
  PopupManager::GetPopup<PopupStageClear>()->SetData("Stage 12 clear");
  const char* rows = "Popup/ClearReward/Rows";
  EXPECT_EQ(Rows(rows), 3);
  Run(0.25);  // the fade-in (0.2 s) and the first 0.1 s wait are still running
  EXPECT_LE(Revealed(rows), 1);
  Run(0.3);
  EXPECT_EQ(Revealed(rows), 3);
  ASSERT_TRUE(host->Screenshot(kShots + "stage_clear.png"));
  Run(1.0);
  PopupManager::Show(T::StageClear, false);  // a second clear restarts the 2 s
  Run(1.5);
  EXPECT_TRUE(Visible("Popup/StageClear"));
  EXPECT_TRUE(Visible("Popup/ClearReward"));
  Run(0.8);
  EXPECT_FALSE(Visible("Popup/StageClear"));
  EXPECT_FALSE(Visible("Popup/ClearReward"));
}

TEST_F(RewardPopupsTest, OfflineRewardWithNothingOwedClosesAtOnceAndPaysNothing) {
  const int64_t coin = DataManager::Coin();
  PopupManager::Show(T::OfflineReward, false);
  Run(0.5);
  EXPECT_FALSE(Visible("Popup/OfflineReward"));
  EXPECT_FALSE(Visible("Popup/Reward"));
  EXPECT_EQ(DataManager::Coin(), coin);
  EXPECT_TRUE(saves.empty());
}

// Away 125.9 minutes: the amounts are credited and saved (user and time) on show, the offline
// state is cleared, confirm lists them in the reward popup; an ad-free player doubles them once.
TEST_F(RewardPopupsTest, OfflineRewardDueIsPaidOnShowDoubledOnceAndShownOnce) {
  UserData& user = *DataManager::User();
  user.isIntroView = false;
  user.stage = 5;
  GuideMissionData guide;
  guide.id = 10020;
  user.guideMission = guide;
  std::vector<ConfigData> configs(2);
  configs[0].key = "stageReward_multiple";
  configs[0].value = "1";
  configs[1].key = "offlineReward_multiple";
  configs[1].value = "0.5";
  data->SetConfig(configs);
  Preference::SavePreference(Pref::OFFLINE_REWARD_TIME, std::to_string(NetworkManager::NowSeconds() - 125.9 * 60));
  ASSERT_TRUE(data->CanOfflineReward());
  const int64_t owedCoin = data->OfflineCoin(), owedOre = data->OfflineOre();
  ASSERT_GT(owedCoin, 0);
  const int64_t coin = DataManager::Coin(), ore = DataManager::Ore();

  PopupManager::Show(T::OfflineReward, false);
  Run(0.3);
  ASSERT_TRUE(Visible("Popup/OfflineReward"));
  EXPECT_EQ(Find("Popup/OfflineReward/Time")->GetComponent<engine::Text>()->text, "125 minute");
  EXPECT_EQ(DataManager::Coin(), coin + owedCoin);
  EXPECT_EQ(DataManager::Ore(), ore + owedOre);
  EXPECT_EQ(saves.size(), 1u);
  EXPECT_EQ(data->OfflineCoin(), 0);
  EXPECT_EQ(DataManager::GetConvertOfflineTime(), 0.0);  // the stored start is cleared
  ASSERT_TRUE(host->Screenshot(kShots + "offline_reward.png"));

  // Not ad-free and no advertising here: the double button pays nothing.
  ASSERT_TRUE(Click("Popup/OfflineReward/Double"));
  Run(0.1);
  EXPECT_EQ(DataManager::Coin(), coin + owedCoin);
  EXPECT_TRUE(Visible("Popup/OfflineReward"));

  user.isAdFree = true;
  ASSERT_TRUE(Click("Popup/OfflineReward/Double"));
  ASSERT_FALSE(Click("Popup/OfflineReward/Double"));  // closing: no second doubling
  Run(0.5);
  EXPECT_EQ(DataManager::Coin(), coin + 2 * owedCoin);
  EXPECT_EQ(saves.size(), 2u);
  EXPECT_FALSE(Visible("Popup/OfflineReward"));
  ASSERT_TRUE(Visible("Popup/Reward"));
  EXPECT_EQ(Find(std::string(kRewardRows) + "/Row0/Body/Cell/coin/Value")->GetComponent<engine::Text>()->text,
            RewardUI::AmountText(base::Decimal(2 * owedCoin)));

  // Shown again with nothing computed since: nothing more is paid.
  ASSERT_TRUE(Click("Popup/Reward/Confirm"));
  Run(0.3);
  PopupManager::Show(T::OfflineReward, false);
  Run(0.5);
  EXPECT_FALSE(Visible("Popup/OfflineReward"));
  EXPECT_EQ(DataManager::Coin(), coin + 2 * owedCoin);
}

}  // namespace
