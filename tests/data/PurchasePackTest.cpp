// Purchase records and their time windows, the pass event running now, and the equipment and
// stage-attainment offers.
#include <vector>

#include "data/spec/PassEventMetaData.h"
#include "popups/PopupManager.h"
#include "tests/data/GrowthTestSupport.h"

namespace {

// Keeps only the popup types, in the order shown; the layer flag plays no part in these tests.
class RecordingPopupManager : public PopupManager {
  ENGINE_COMPONENT(RecordingPopupManager)

 public:
  std::vector<ePopupType> shown;

 protected:
  void ShowPopup(ePopupType type, bool) override { shown.push_back(type); }
};

class PurchasePackTest : public GrowthTestBase {
 protected:
  // Appends a record straight to the list, bypassing AddPurchaseRecord, so a test can choose any
  // time and set id. The time is stored as text.
  void Buy(const std::string& id, const base::DateTime& at, int32_t sid = 0) {
    PurchaseData p(id, at.ToString(), "r");
    p.sid = sid;
    DataManager::Purchases()->push_back(p);
  }
  // Ids come in list order, so comparing them also checks how the offers are sorted.
  std::vector<int32_t> PackIds() {
    std::vector<int32_t> ids;
    for (const TimePackage& p : Time().listEquipEventPack) ids.push_back(p.id);
    return ids;
  }
};

TEST_F(PurchasePackTest, RecordsMatchByExactProductNameAndSet) {
  EXPECT_FALSE(DataManager::HasAnyPurchaseRecord());
  Buy("tv_awaken_auto", base::DateTime(2024, 4, 1), 7);
  Buy("TV_AD_FREE", base::DateTime(2024, 4, 1));
  EXPECT_TRUE(DataManager::HasAnyPurchaseRecord());
  EXPECT_TRUE(DataManager::IsAwakenAuto());
  EXPECT_TRUE(DataManager::HasPurchaseRecord(ProductID::tv_awaken_auto, 7));
  // A set id given in the query must match the record's: 7 is found, 0 is not. IsAwakenAuto above
  // accepts the record whatever its set.
  EXPECT_FALSE(DataManager::HasPurchaseRecord(ProductID::tv_awaken_auto, 0));
  EXPECT_FALSE(DataManager::HasPurchaseRecord(ProductID::tv_ad_free)) << "case-sensitive";
  EXPECT_TRUE(DataManager::HasPurchaseRecord(std::string("TV_AD_FREE")));
  EXPECT_FALSE(DataManager::IsAdFree());
  User().isAdFree = true;
  EXPECT_TRUE(DataManager::IsAdFree());
}

TEST_F(PurchasePackTest, TimeWindowsLookAtTheLastRecordOnly) {
  // One minute past midnight, so a purchase 90 seconds earlier falls on the previous calendar day:
  // in the week, but not today.
  const base::DateTime now(2024, 5, 2, 0, 1, 0);
  SetNow(now);
  struct Case {
    const char* name;
    std::vector<base::DateTime> bought;  // in list order
    bool today;
    bool inWeek;
  };
  // The last two rows hold the same two times in opposite order. What counts is the position in
  // the list, not the latest date, so a purchase made now is ignored when an older one follows it.
  const std::vector<Case> cases = {
      {"a minute ago", {now.AddMinutes(-1).AddSeconds(-30)}, false, true},  // 23:59:30 yesterday
      {"this morning", {base::DateTime(2024, 5, 2, 0, 0, 30)}, true, true},
      {"6 days 23 hours", {now.AddHours(-(6 * 24 + 23))}, false, true},
      {"7 days 1 minute", {now.AddMinutes(-(7 * 24 * 60 + 1))}, false, false},
      {"a year ago today", {base::DateTime(2023, 5, 2, 12, 0, 0)}, false, false},
      {"later record is old", {now, now.AddDays(-30)}, false, false},
      {"later record is new", {now.AddDays(-30), now}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataManager::Purchases()->clear();
    for (const base::DateTime& t : c.bought) Buy("tv_pass_bandit", t, 3);
    EXPECT_EQ(DataManager::HasPurchaseRecordToday(ProductID::tv_pass_bandit), c.today);
    EXPECT_EQ(DataManager::HasPurchaseRecordInWeek(ProductID::tv_pass_bandit, 3), c.inWeek);
    EXPECT_FALSE(DataManager::HasPurchaseRecordInWeek(ProductID::tv_pass_bandit, 4));
  }
  DataManager::Purchases()->clear();
  // A time that cannot be parsed counts as outside every window tested here.
  DataManager::Purchases()->push_back(PurchaseData("tv_pass_bandit", "not a date", "r"));
  EXPECT_FALSE(DataManager::HasPurchaseRecordToday(ProductID::tv_pass_bandit));
  EXPECT_FALSE(DataManager::HasPurchaseRecordInDays(ProductID::tv_pass_bandit, 3));
  // The limit is inclusive: a purchase exactly 3 days old counts for 3 days but not for 2. The
  // unreadable record before it does not matter, as only the last one is looked at.
  Buy("tv_pass_bandit", now.AddDays(-3));
  EXPECT_TRUE(DataManager::HasPurchaseRecordInDays(ProductID::tv_pass_bandit, 3));
  EXPECT_FALSE(DataManager::HasPurchaseRecordInDays(ProductID::tv_pass_bandit, 2));
}

TEST_F(PurchasePackTest, PassEventRunsBetweenItsEndsExcluded) {
  // Event 1 ends at 2024-05-01 12:00, event 2 starts at 11:00 and ends on 2024-05-08.
  struct Case {
    base::DateTime now;
    int32_t setId;  // 0: none
  };
  // Both ends are exclusive: at midnight on April 1 nothing runs, one second later set 8 does. At
  // 11:30 on May 1 the two events overlap and the earlier one wins; at 12:00 sharp it has ended
  // and set 7 takes over.
  for (const Case& c : {Case{base::DateTime(2024, 4, 1), 0}, Case{base::DateTime(2024, 4, 1, 0, 0, 1), 8},
                        Case{base::DateTime(2024, 5, 1, 11, 30, 0), 8}, Case{base::DateTime(2024, 5, 1, 12), 7},
                        Case{base::DateTime(2024, 5, 8), 0}}) {
    SCOPED_TRACE(c.now.ToString());
    SetNow(c.now);
    const PassEventMetaData* pass = DataManager::GetCurrentPassEventData();
    EXPECT_EQ(pass ? pass->set_id : 0, c.setId);
    // The new record is stamped with the current time and the running event's set id, or 0 when
    // there is none. The list grows with each pass, hence back().
    manager->AddPurchaseRecord("tv_pass_bandit", "receipt");
    const PurchaseData& added = DataManager::Purchases()->back();
    EXPECT_EQ(added.sid, c.setId);
    EXPECT_EQ(added.time, c.now.ToString());
    EXPECT_EQ(added.receipt, "receipt");
  }
}

TEST_F(PurchasePackTest, EquipmentOffersOpenForTheBestOwnedTier) {
  engine::Node* root = host.GetEngine().CreateNode("Popups");
  auto* popups = root->AddComponent<RecordingPopupManager>();
  ASSERT_EQ(PopupManager::Instance(), popups);
  User().isIntroView = false;
  const double start = NetworkManager::NowSeconds();

  manager->CheckEquipTimePackage(true);
  EXPECT_TRUE(PackIds().empty()) << "nothing owned";

  // Rarity 2 grades 1 and 3 owned: set 3 opens 500 (condition 3); 501 needs set 4; 502 has no
  // set, 503 is not in use, 504 has no condition.
  Equip(2101).lv = 0;
  // Level 0 already counts as owned. The best tier goes by rarity, then grade, not by level: 1101
  // at level 5 does not outrank 2103 at level 0.
  Equip(2103).lv = 0;
  Equip(1101).lv = 5;
  manager->CheckEquipTimePackage(true);
  EXPECT_EQ(PackIds(), std::vector<int32_t>{500});
  // A new offer stays open for one hour.
  EXPECT_DOUBLE_EQ(Time().listEquipEventPack[0].endTime, start + 3600);
  EXPECT_EQ(popups->shown, std::vector<ePopupType>{ePopupType::LimitPack});

  manager->CheckEquipTimePackage(true);  // nothing new: no popup
  EXPECT_EQ(popups->shown.size(), 1u);

  // Rarity 3 grade 1 outranks rarity 2 grade 3: set 4 opens 501 too, highest id first.
  Equip(3101).lv = 0;
  manager->CheckEquipTimePackage(false);
  EXPECT_EQ(PackIds(), (std::vector<int32_t>{501, 500}));
  EXPECT_EQ(popups->shown.size(), 1u) << "not forced";
  // Offer 500 moved to second place but keeps its end time; recreating it on each check would
  // restart its hour.
  EXPECT_DOUBLE_EQ(Time().listEquipEventPack[1].endTime, start + 3600) << "kept as it was";

  // Emptying the list makes both offers new again, so only the intro flag can hold back the popup.
  // The offers themselves still open.
  Time().listEquipEventPack.clear();
  User().isIntroView = true;
  manager->CheckEquipTimePackage(true);
  EXPECT_EQ(PackIds().size(), 2u);
  EXPECT_EQ(popups->shown.size(), 1u) << "no popup during the intro";

  std::vector<EquipData> set3 = DataManager::GetSetEquipmentData(3);
  ASSERT_EQ(set3.size(), 1u);
  EXPECT_EQ(set3[0].id, 2103);
  EXPECT_TRUE(DataManager::GetSetEquipmentData(99).empty());
}

TEST_F(PurchasePackTest, AttainmentOffersShowNearTheirFirstStepUntilAllIsPaid) {
  std::vector<AttainmentPackage>& packs = Time().listAttainmentPack;
  ASSERT_EQ(packs.size(), 4u) << "the load adds one entry per row";
  // Drops the entry with id 2. The check must notice the gap and append that entry at the end,
  // leaving the others in place.
  packs.erase(packs.begin() + 1);
  manager->CheckAttainmentPack();
  ASSERT_EQ(packs.size(), 4u);
  EXPECT_EQ(packs.back().id, 2);
  ASSERT_NE(packs.back().MetaData(), nullptr);

  // Package 91003: direct item and steps at 150 and 100.
  User().stage = 80;
  // The gate depends on the lowest step, 100, and opens less than 20 stages before it: stage 80 is
  // still too early, 81 is enough.
  EXPECT_FALSE(manager->CanShowAttainmentPack(91003));
  User().stage = 81;
  EXPECT_TRUE(manager->CanShowAttainmentPack(91003));
  // Marks every entry of this package as paid and the entries of other packages as unpaid, so
  // 91004 can still be offered below.
  for (AttainmentPackage& p : packs) p.rewarded = p.MetaData()->package_id == 91003;
  EXPECT_FALSE(manager->CanShowAttainmentPack(91003)) << "everything paid";
  // Package 91004 has no step: no stage gate.
  User().stage = 1;
  EXPECT_TRUE(manager->CanShowAttainmentPack(91004));
  // An unknown package id is simply not shown.
  EXPECT_FALSE(manager->CanShowAttainmentPack(12345));
}

}  // namespace
