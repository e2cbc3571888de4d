// The guide-mission bar on the HUD and the guide toast, as a player meets them in the game scene:
// Get pays once (also across a kill and a new launch), Move opens the tab of the mission, Guide
// points at the goal, and the toast comes up once when a mission is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "base/Json.h"
#include "data/MissionManager.h"
#include "data/SpecDataManager.h"
#include "data/records/BookData.h"
#include "data/records/RewardData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "engine/Slider.h"
#include "screen/cards/RewardUI.h"
#include "screen/guide/GuideMissionUI.h"
#include "screen/guide/GuideToastPop.h"
#include "server/NetworkManager.h"
#include "tests/e2e/HudGame.h"

namespace {

constexpr const char* kBar = "Hud/Safe/GuideMission/Bar";
constexpr const char* kToast = "GuideToast/Safe/Holder/Alert";

// The first mission of the chain of `type`.
const GuideMissionMetaData* RowOfType(int32_t type) {
  for (const GuideMissionMetaData& row : SpecDataManager::Instance()->GuideMission()) {
    if (static_cast<int32_t>(row.type) == type) return &row;
  }
  return nullptr;
}

class GuideGame : public HudGame {
 public:
  using HudGame::HudGame;
  // The current mission becomes `id` with counter `c`, and the HUD redraws.
  void SetMission(int32_t id, int32_t c) {
    PassTutorial(id);
    DataManager::User()->guideMission->c = c;
    InGameUI::GuideMission()->Refresh();
  }
  bool Shown(const std::string& button) { return IsActive(std::string(kBar) + "/Body/" + button); }
  // The user record the devserver holds (what the next launch loads).
  base::Json StoredUser() {
    auto text = Server().StoredCategory(NetworkManager::Instance()->UID(), "user");
    auto json = text ? base::ParseJson(*text) : std::nullopt;
    return json ? *json : base::Json::object();
  }
  // As after a kill: fresh managers, the title, the game scene again.
  void Relaunch() {
    ASSERT_NO_FATAL_FAILURE(TitleGame::Relaunch());
    if (!WaitFor("Title/Start", 10)) {
      ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    }
    ASSERT_TRUE(WaitForClearScreen());
    ASSERT_TRUE(Click("Title/Start"));
    if (WaitFor("Popup/End/Close", 20)) {
      StepSeconds(0.5);
      ASSERT_TRUE(Click("Popup/End/Close"));
    }
    ASSERT_TRUE(WaitForClearScreen());
    ASSERT_TRUE(StepUntil([] { return InGameManager::Battle() != nullptr && InGameUI::GuideMission() != nullptr; }, 10));
  }
};

// Get: the reward popup, the reward credited once, the chain one on, and one save that carries
// the next mission with the reward; a Get after that, or a new launch, pays nothing more.
TEST(GuideMissionTest, GetPaysOnceAndTheSaveCarriesTheNextMission) {
  GuideGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const GuideMissionMetaData* row = RowOfType(10017);
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->reward_type, eRewardType::COIN);
  const int64_t reward = row->reward_count;  // the row goes with the managers at the relaunch
  game.SetMission(row->id, row->value);
  EXPECT_TRUE(game.Shown("Get"));
  EXPECT_FALSE(game.Shown("Guide"));
  EXPECT_FALSE(game.Shown("Move"));
  EXPECT_EQ(game.TextAt(std::string(kBar) + "/Body/Title"),
            row->GetName() + "(" + std::to_string(row->value) + "/" + std::to_string(row->value) + ")");

  ASSERT_TRUE(game.Settle());
  const int64_t coins = DataManager::Coin();
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click(std::string(kBar) + "/Body/Get"));
  ASSERT_TRUE(game.Settle());
  EXPECT_TRUE(TitleGame::IsShown(ePopupType::Reward));
  EXPECT_EQ(DataManager::Coin(), coins + reward);
  const int32_t next = DataManager::User()->guideMission->id;
  EXPECT_GT(next, row->id);
  EXPECT_EQ(game.Saves(), saves + 1);
  base::Json stored = game.StoredUser();
  EXPECT_EQ(base::GetInt64(stored["guideMission"]["id"]).value_or(0), next);
  EXPECT_EQ(base::GetInt64(stored["coin"]).value_or(-1), coins + reward);

  // The bar shows the next mission (not done yet): a second Get has nothing to pay.
  DataManager::User()->guideMission->c = 0;
  InGameUI::GuideMission()->Refresh();
  EXPECT_FALSE(game.Shown("Get"));
  InGameUI::GuideMission()->OnClickGet();
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Coin(), coins + reward);
  EXPECT_EQ(DataManager::User()->guideMission->id, next);

  // Killed and launched again: the server's state holds, nothing to claim twice.
  ASSERT_NO_FATAL_FAILURE(game.Relaunch());
  EXPECT_EQ(DataManager::User()->guideMission->id, next);
  EXPECT_EQ(DataManager::Coin(), coins + reward);
}

// Whatever the cell holds is granted in full, and the save carries its category.
TEST(GuideMissionTest, GetGrantsEveryRewardKindAndSavesItsCategory) {
  GuideGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const GuideMissionMetaData* row = RowOfType(10017);
  ASSERT_NE(row, nullptr);
  const std::vector<BookData>* books = DataManager::Book();
  ASSERT_TRUE(books != nullptr && !books->empty());
  const int32_t bookId = books->front().id;
  auto bookCount = [bookId] {
    for (const BookData& b : *DataManager::Book()) {
      if (b.id == bookId) return static_cast<int64_t>(b.count);
    }
    return int64_t{-1};
  };
  struct Case {
    eRewardType type;
    int32_t id;
    std::function<int64_t()> balance;
    const char* category;  // a key of the save's body
  };
  const Case cases[] = {
      {eRewardType::TORCH, 0, [] { return static_cast<int64_t>(DataManager::User()->torch); }, "\"user\""},
      {eRewardType::MEDAL, 0, [] { return static_cast<int64_t>(DataManager::User()->medal); }, "\"user\""},
      {eRewardType::BOOK, bookId, bookCount, "\"book\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    game.SetMission(row->id, row->value);
    const RewardData reward(c.type, c.id, 7);
    InGameUI::GuideMission()->rewardUI->SetData(&reward);
    ASSERT_TRUE(game.Settle());
    const int64_t before = c.balance();
    ASSERT_TRUE(game.Click(std::string(kBar) + "/Body/Get"));
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(c.balance(), before + 7);
    EXPECT_NE(game.LastSave().find(c.category), std::string::npos);
    EXPECT_NE(game.LastSave().find("\"guideMission\""), std::string::npos);
    PopupManager::Hide(ePopupType::Reward);
    ASSERT_TRUE(game.WaitForClearScreen(3)) << static_cast<int>(PopupManager::TopType());
  }
}

// Move opens the tab of the mission's goal; pressed again while that tab is open it stays open.
TEST(GuideMissionTest, MoveOpensTheTabOfEachMissionType) {
  GuideGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  struct Case {
    int32_t type;
    eLobbyTabType tab;
  };
  const Case cases[] = {
      {10017, eLobbyTabType::TRAINING}, {10020, eLobbyTabType::SUMMON},   {10021, eLobbyTabType::SUMMON},
      {10023, eLobbyTabType::DUNGEON},  {10025, eLobbyTabType::EQUIP},    {10026, eLobbyTabType::EQUIP},
      {10027, eLobbyTabType::TRAINING}, {10035, eLobbyTabType::TRAINING}, {10036, eLobbyTabType::DUNGEON},
      {10039, eLobbyTabType::KNIGHTS},  {10041, eLobbyTabType::DUNGEON},  {10029, eLobbyTabType::None},
      {10024, eLobbyTabType::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const GuideMissionMetaData* row = RowOfType(c.type);
    ASSERT_NE(row, nullptr);
    LobbyUI::Instance()->HideAllTab();
    game.StepSeconds(0.4);
    ASSERT_TRUE(game.WaitForClearScreen());
    game.SetMission(row->id, 0);
    ASSERT_TRUE(game.Shown("Move"));
    EXPECT_FALSE(game.Shown("Guide"));
    // The second press comes while the tab is open (its panel covers the bar from a finger).
    for (int press = 0; press < 2; ++press) {
      if (press == 0) {
        ASSERT_TRUE(game.Click(std::string(kBar) + "/Body/Move"));
      } else {
        InGameUI::GuideMission()->OnClickMove();
      }
      game.StepSeconds(0.4);
      EXPECT_EQ(LobbyUI::ActiveTab(), c.tab) << "press " << press;
      if (c.tab != eLobbyTabType::None) {
        EXPECT_TRUE(HudGame::PanelShown(c.tab));
      }
    }
    if (c.type == 10024) {
      ASSERT_TRUE(game.StepUntil([&] { return !game.Toast().empty(); }, 1.0));
      EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_GUIDE_CLEAR_STAGE));
    }
  }
}

// A tutorial mission shows Guide: it starts guiding and points at the goal; its body stays put.
TEST(GuideMissionTest, GuideStartsGuidingAndTheTutorialBarCannotSlideAway) {
  GuideGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // The HUD's set-up started the guide of the new player's first tutorial mission by itself.
  EXPECT_TRUE(InGameUI::IsGuiding());
  EXPECT_FALSE(game.Shown("Guide/Arrow"));
  game.SetMission(10004, 0);  // a knights mission of the tutorial
  ASSERT_TRUE(game.Shown("Guide"));
  EXPECT_FALSE(game.IsActive("Lobby/TabBar/Knights/Guide"));
  ASSERT_TRUE(game.Click(std::string(kBar) + "/Body/Guide"));
  EXPECT_TRUE(InGameUI::IsGuiding());
  EXPECT_TRUE(game.IsActive("Lobby/TabBar/Knights/Guide"));
  auto* body = engine::RectTransform::Of(game.Node(std::string(kBar) + "/Body"));
  ASSERT_TRUE(game.Click(std::string(kBar) + "/Body"));
  game.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(body->anchoredPosition.x, 0.0f);
  // Past the tutorial the body slides out and back.
  game.SetMission(10017, 0);
  ASSERT_TRUE(game.Click(std::string(kBar) + "/Body"));
  game.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(body->anchoredPosition.x, GuideMissionUI::HIDE_POS_X);
  EXPECT_FALSE(InGameUI::GuideMission()->IsShowing());
  InGameUI::GuideMission()->OnClickBody();
  game.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(body->anchoredPosition.x, 0.0f);
}

// The toast (over an open lobby panel, which hides the HUD's bar): up once when the mission is
// done, its bar running out in 5 s of real time; Get pays through the bar; the last mission of
// the chain raises none and hides the bar.
TEST(GuideMissionTest, TheToastComesUpOnceWhenAMissionIsDone) {
  GuideGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  const GuideMissionMetaData* row = RowOfType(10017);
  ASSERT_NE(row, nullptr);
  game.SetMission(row->id, row->value - 1);
  ASSERT_TRUE(game.Click("Lobby/TabBar/Training"));
  game.StepSeconds(0.5);
  EXPECT_FALSE(game.IsActive(kToast));
  MissionManager* missions = MissionManager::Instance();
  missions->ReportReachMission(row->type, row->value);
  game.StepFrames(1);
  ASSERT_TRUE(game.IsActive(kToast));
  EXPECT_TRUE(game.IsActive(std::string(kToast) + "/Get"));
  EXPECT_EQ(game.TextAt(std::string(kToast) + "/Title"),
            row->GetName() + "(" + std::to_string(row->value) + "/" + std::to_string(row->value) + ")");
  GuideToastPop* toast = GuideToastPop::Instance();
  game.StepSeconds(2.5);
  EXPECT_NEAR(toast->sliderTime->value(), 0.5f, 0.05f);
  ASSERT_TRUE(game.Screenshot("guide-toast"));
  game.StepSeconds(2.6);
  EXPECT_FLOAT_EQ(toast->activeShowTime, -1.0f);
  game.StepSeconds(0.5);
  EXPECT_FALSE(game.IsActive(kToast));
  // More progress at the goal does not raise it again.
  missions->ReportReachMission(row->type, row->value + 1);
  game.StepFrames(1);
  EXPECT_FALSE(game.IsActive(kToast));
  EXPECT_TRUE(game.Shown("Get"));

  // Back below the goal and done again: up again; its Get pays through the bar.
  missions->ReportReachMission(row->type, 0);
  missions->ReportReachMission(row->type, row->value);
  game.StepSeconds(0.5);
  ASSERT_TRUE(game.IsActive(kToast));
  const int64_t coins = DataManager::Coin();
  ASSERT_TRUE(game.Click(std::string(kToast) + "/Get"));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Coin(), coins + row->reward_count);
  EXPECT_GT(DataManager::User()->guideMission->id, row->id);
  game.StepSeconds(0.5);
  // Up again only when the next mission is done already (a stage to reach, passed long ago), and
  // then only once the reward popup has closed.
  EXPECT_FALSE(game.IsActive(kToast));
  PopupManager::Hide(ePopupType::Reward);
  ASSERT_TRUE(game.WaitForClearScreen());
  game.StepFrames(2);
  EXPECT_EQ(game.IsActive(kToast), DataManager::User()->guideMission->IsDone());
  GuideToastPop::Hide();
  game.StepSeconds(0.5);

  // The last mission: on show while in progress, gone once reached, and no toast.
  int32_t last = 0;
  for (const GuideMissionMetaData& r : SpecDataManager::Instance()->GuideMission()) last = std::max(last, r.id);
  game.SetMission(last, 0);
  EXPECT_TRUE(game.IsActive(kBar));
  const auto* lastRow = DataManager::User()->guideMission->MetaData();
  missions->ReportReachMission(lastRow->type, lastRow->value);
  DataManager::User()->guideMission->c = lastRow->value;
  InGameUI::GuideMission()->Refresh();
  GuideToastPop::Instance()->Refresh();
  game.StepFrames(1);
  EXPECT_FALSE(game.IsActive(kBar));
  EXPECT_FALSE(game.IsActive(kToast));
}

}  // namespace
