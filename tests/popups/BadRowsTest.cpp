// Design rows the popups cannot pair or use blank their widget (with a log line) instead of
// crashing or paying: time-event entries without their table row, a table without thresholds,
// an achievement whose base target is 0.
#include <string>

#include "PopupTestSupport.h"
#include "data/DataManager.h"
#include "data/records/AchievementData.h"
#include "data/records/TimeEventData.h"
#include "engine/Text.h"
#include "popups/PopupAchievementItem.h"
#include "popups/PopupQuest.h"
#include "popups/PopupTimeEvent.h"
#include "tests/support/RecordingNetworkManager.h"

namespace {

class BadRowsTest : public PopupTest {
 protected:
  // The content's spec with the table `name` replaced by `rows` (a JSON array).
  void LoadSpecWith(const std::string& name, const std::string& rows) {
    auto text = ContentFiles::ReadText(*ContentFiles::SpecFile());
    const std::string key = "\"" + name + "\":[";
    const size_t start = text->find(key);
    ASSERT_NE(start, std::string::npos);
    const size_t end = text->find(']', start);
    text->replace(start + key.size() - 1, end - start - key.size() + 2, rows);
    ASSERT_TRUE(spec.Load(*text));
  }
  void MakePlayer() {
    auto* network = Find("Services")->AddComponent<RecordingNetworkManager>();
    network->onSave = [this](SaveItemList, SaveResultCallback) { ++saves; };
    data = Find("Services")->AddComponent<DataManager>();
    UserData user;
    user.uid = 7302;
    data->SetUserData(user);
    data->SetTimeData(std::nullopt);
    data->SetAchievementData(std::nullopt);
  }
  std::string TextAt(const std::string& path) {
    engine::Node* n = Find(path);
    return n && n->GetComponent<engine::Text>() ? n->GetComponent<engine::Text>()->text : "<none>";
  }

  DataManager* data = nullptr;
  int saves = 0;
};

TEST_F(BadRowsTest, TimeEventRowsThatDoNotPairStayHidden) {
  LoadSpecWith("TimeEvent", R"([{"id":1,"second":600,"reward_amount":20},{"id":2,"second":1200,"reward_amount":30}])");
  MakePlayer();
  TimeData& time = *DataManager::Time();
  time.timeEvent = 1300;
  // A third entry of a row the table no longer has.
  time.listTimeEvent.emplace_back(9);
  PopupManager::Show(ePopupType::TimeEvent, false);
  Run(0.3);
  EXPECT_EQ(TextAt("Popup/TimeEvent/Active"), "21M/20M");
  EXPECT_TRUE(Visible("Popup/TimeEvent/Rows/Row1/Receive"));
  EXPECT_EQ(Find("Popup/TimeEvent/Rows/Row2"), nullptr);

  // The table shrinks to one row: the entry beyond it hides and its button pays nothing.
  time.listTimeEvent.erase(time.listTimeEvent.begin());
  LoadSpecWith("TimeEvent", R"([{"id":2,"second":1200,"reward_amount":30}])");
  for (TimeEventData& event : time.listTimeEvent) event.UpdateSpecData();
  PopupManager::GetPopup<PopupTimeEvent>()->UpdateData();
  EXPECT_TRUE(Visible("Popup/TimeEvent/Rows/Row0"));
  EXPECT_FALSE(Visible("Popup/TimeEvent/Rows/Row1"));
  Find("Popup/TimeEvent/Rows/Row1")->GetComponent<PopupTimeEventItem>()->OnClickReceive();
  EXPECT_EQ(DataManager::Jewel(), 0);

  // No thresholds at all: a blank header and no rows.
  LoadSpecWith("TimeEvent", "[]");
  for (TimeEventData& event : time.listTimeEvent) event.UpdateSpecData();
  PopupManager::GetPopup<PopupTimeEvent>()->UpdateData();
  Run(0.1);
  EXPECT_EQ(TextAt("Popup/TimeEvent/Active"), "");
  EXPECT_FALSE(Visible("Popup/TimeEvent/Rows/Row0"));
  EXPECT_EQ(saves, 0);
}

TEST_F(BadRowsTest, AnAchievementWithoutATargetIsBlankAndPaysNothing) {
  MakePlayer();
  auto text = ContentFiles::ReadText(*ContentFiles::SpecFile());
  const std::string row = R"("id":3001,"name_key":1140001,"desc_key":0,"qid":0,"target_key":0,"value":10)";
  const size_t at = text->find(row);
  ASSERT_NE(at, std::string::npos);
  text->replace(at, row.size(), R"("id":3001,"name_key":1140001,"desc_key":0,"qid":0,"target_key":0,"value":0)");
  ASSERT_TRUE(spec.Load(*text));
  // The player's records point into the tables: point them at the reloaded ones.
  if (auto& mission = DataManager::User()->guideMission) mission->UpdateSpecData();
  for (AchievementData& a : *DataManager::AchievementList()) {
    a.UpdateSpecData();
    a.cur = 0;
  }
  AchievementData& bad = *PopupQuest::FindAchievement(3001);
  bad.cur = 50;
  PopupManager::Show(ePopupType::Quest, false);
  PopupManager::GetPopup<PopupQuest>()->OnClickTab(2);
  Run(0.3);
  PopupAchievementItem* blank = nullptr;
  for (auto* item : Find("Popup/Quest/Achieve")->GetComponentsInChildren<PopupAchievementItem>(true)) {
    if (item->dataId == 3001) blank = item;
  }
  ASSERT_NE(blank, nullptr);
  EXPECT_FALSE(blank->rewardUI->GetNode()->activeSelf());
  EXPECT_FALSE(blank->getBtnObj->activeSelf());
  EXPECT_EQ(blank->GetRewardCount(), 0);
  blank->OnClickGetReward();
  EXPECT_EQ(bad.lv, 1);
  EXPECT_EQ(bad.cur, 50);
  EXPECT_EQ(DataManager::Jewel(), 0);
}

}  // namespace
