// The offer popups (limited packs, the stage-attainment package, the bandit pass), the video
// list with its first-view reward, the review request and the rebirth overview, each opened as
// the player opens it and photographed.
#include <memory>
#include <string>
#include <vector>

#include "GamePopupFixture.h"
#include "data/SpecDataManager.h"
#include "data/records/TimeData.h"
#include "data/spec/ShopMetaData.h"
#include "platform/InAppReviewStandIn.h"
#include "platform/StoreServiceStandIn.h"
#include "platform/UrlOpener.h"
#include "popups/PopupAttainmentItem.h"
#include "popups/PopupBanditPass.h"
#include "popups/PopupPackageStage.h"
#include "popups/PopupVideoItem.h"
#include "server/NetworkManager.h"
#include "server/PurchaseManager.h"

namespace {

// The popups put their rows below these nodes as Pack0, Step0 and so on, counted from 0.
constexpr const char* kPacks = "Popup/LimitPack/List/Viewport/Content";
constexpr const char* kSteps = "Popup/PackageStage/Steps/Viewport/Content";

// Links the game opens land here instead of a browser.
class OpenedLinks {
 public:
  OpenedLinks() {
    platform::UrlOpener::SetLauncher([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  // The launcher holds a pointer to this object, so it has to be removed before the list of links
  // goes away.
  ~OpenedLinks() { platform::UrlOpener::SetLauncher(nullptr); }
  std::vector<std::string> urls;
};

TEST(OfferPopupsTest, LimitedPacksShowWhatIsOnOfferAndBuyingOpensTheNotice) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  // Set up before the time is read below. The clock stands still until Advance, so the remaining
  // time can be compared to the minute without any slack.
  PopupGame::FixedClock clock;
  auto& store = static_cast<platform::StoreServiceStandIn&>(platform::StoreService::Current());
  store.prices["tv_equip_set_hero"] = "$19.99";
  store.prices["tv_stage_attainment_1"] = "$4.99";
  const double now = NetworkManager::NowSeconds();
  // Three packs of which one may be listed: the first has 90 minutes left, the second ended a
  // second ago, and the third has an hour left but its flag is set.
  TimePackage onOffer{20001, now + 90 * 60, false};
  TimePackage over{20002, now - 1, false};
  TimePackage taken{20003, now + 3600, true};
  DataManager::Time()->listEquipEventPack = {onOffer, over, taken};
  game.StepFrames(2);
  ASSERT_TRUE(game.Open("Hud/LimitProduct", ePopupType::LimitPack));
  ASSERT_EQ(game.Rows(kPacks), 1);
  const std::string row = std::string(kPacks) + "/Pack0";
  EXPECT_EQ(game.Shown(row + "/Time"), "01H 30M");
  EXPECT_EQ(game.Shown(row + "/Title"), SpecDataManager::Instance()->GetPackageMetaData(20001)->GetName());
  EXPECT_EQ(game.Shown(row + "/Buy/Label"), "$19.99");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(game.IsActive(row + "/Reward" + std::to_string(i)));
  game.Screenshot("limit_pack");

  // Buying opens the end-of-service notice and changes nothing else.
  const int64_t jewels = DataManager::Jewel();
  ASSERT_TRUE(game.Click(row + "/Buy"));
  EXPECT_TRUE(game.WaitForPopup(ePopupType::End));
  EXPECT_EQ(DataManager::Jewel(), jewels);
  // No payment request goes out, and the list of packs keeps its three entries, so the press has
  // no effect on the player's records.
  EXPECT_TRUE(game.RequestsTo("payment").empty());
  EXPECT_EQ(DataManager::Time()->listEquipEventPack.size(), 3u);
  ASSERT_TRUE(game.Close(ePopupType::End));

  // The time counts down while the popup is open; closing drops the rows.
  clock.Advance(60);
  game.StepFrames(1);
  // 5400 seconds less 60 leave 5340, which is 1 hour and 29 minutes. The popup was not reopened,
  // so the row has to update its own text.
  EXPECT_EQ(game.Shown(row + "/Time"), "01H 29M");
  ASSERT_TRUE(game.Close(ePopupType::LimitPack));
  EXPECT_EQ(game.Rows(kPacks), 0);
}

TEST(OfferPopupsTest, AStagePackageBoughtEarlierPaysItsStepsAsStagesAreCleared) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  DataManager* data = DataManager::Instance();
  data->CheckAttainmentPack();
  const ShopMetaData* shop = nullptr;
  for (const ShopMetaData& row : SpecDataManager::Instance()->Shop()) {
    if (row.id == static_cast<int32_t>(ProductID::tv_stage_attainment_1)) shop = &row;
  }
  ASSERT_NE(shop, nullptr);
  // The popup needs the shop row it is to show, and that is handed over after Show. Calling this
  // again draws the popup afresh from the current stage and purchase records.
  auto open = [&] {
    PopupManager::Show(ePopupType::PackageStage, false);
    PopupManager::GetPopup<PopupPackageStage>()->SetData(*shop);
    game.StepSeconds(0.3);
  };

  // Not bought: nothing receivable, the buy button shown; buying opens the notice.
  DataManager::User()->stage = 45;
  // Stage 45 lies beyond the steps of stages 30 and 40, so it is the missing purchase alone that
  // keeps those two closed here.
  open();
  EXPECT_TRUE(game.IsActive("Popup/PackageStage/Purchase"));
  EXPECT_FALSE(game.IsActive("Popup/PackageStage/Complete"));
  EXPECT_TRUE(game.IsActive("Popup/PackageStage/DirectSlot/Direct/NotReceive"));
  ASSERT_EQ(game.Rows(kSteps), 8);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(game.IsActive(std::string(kSteps) + "/Step" + std::to_string(i) + "/NotReceive"));
  EXPECT_EQ(game.Shown(std::string(kSteps) + "/Step0/Title"), "Stage 30");
  ASSERT_TRUE(game.Click("Popup/PackageStage/Purchase"));
  EXPECT_TRUE(game.WaitForPopup(ePopupType::End));
  ASSERT_TRUE(game.Close(ePopupType::End));
  ASSERT_TRUE(game.Close(ePopupType::PackageStage));

  // Bought earlier, at stage 45: the direct step and the steps of stages 30 and 40 are open.
  data->AddPurchaseRecord("tv_stage_attainment_1", "receipt");
  open();
  EXPECT_FALSE(game.IsActive("Popup/PackageStage/Purchase"));
  EXPECT_TRUE(game.IsActive("Popup/PackageStage/Complete"));
  // With the purchase recorded, the steps up to stage 45 open and Step2 stays closed. Both signs
  // are checked, since a row showing neither or both would be wrong as well.
  const struct {
    std::string row;
    bool receive;
  } rows[] = {
      {"Popup/PackageStage/DirectSlot/Direct", true}, {std::string(kSteps) + "/Step0", true},
      {std::string(kSteps) + "/Step1", true},         {std::string(kSteps) + "/Step2", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(game.IsActive(r.row + "/Receive"), r.receive);
    EXPECT_EQ(game.IsActive(r.row + "/NotReceive"), !r.receive);
  }
  game.Screenshot("package_stage");

  // A step paid: jewels, the reward popup and one save of the user and time records.
  const int64_t jewels = DataManager::Jewel();
  ASSERT_TRUE(game.Settle());
  // Counted after settling, so that an upload still under way from before is not taken for the one
  // the claim makes.
  const size_t saves = game.Saves();
  ASSERT_TRUE(game.Click("Popup/PackageStage/DirectSlot/Direct/Receive"));
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Jewel(), jewels + 1000);
  EXPECT_TRUE(game.IsActive("Popup/PackageStage/DirectSlot/Direct/ReceiveDone"));
  EXPECT_FALSE(game.IsActive("Popup/PackageStage/DirectSlot/Direct/Receive"));
  EXPECT_TRUE(game.WaitForPopup(ePopupType::Reward));
  // One save has to carry both records. The paid step and the jewels then reach the server
  // together, and neither can be stored without the other.
  EXPECT_EQ(game.Saves(), saves + 1);
  EXPECT_NE(game.LastSave().find("\"time\""), std::string::npos);
  EXPECT_NE(game.LastSave().find("\"user\""), std::string::npos);
  // Pressed again (a stale button): nothing more.
  PopupManager::GetPopup<PopupPackageStage>()->directItem->OnClickReceive();
  EXPECT_EQ(DataManager::Jewel(), jewels + 1000);

  // A stage clear while the popup is open redraws the steps by themselves.
  DataManager::User()->stage = 55;
  // Changing the stage field tells nobody; the popup redraws on this event. At stage 55 the step
  // that was closed at 45 becomes receivable.
  data->StageClearEvent.Invoke();
  EXPECT_TRUE(game.IsActive(std::string(kSteps) + "/Step2/Receive"));
}

TEST(OfferPopupsTest, TheBanditPassChecksItsPurchaseAndClaimsNothing) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  PopupManager::Show(ePopupType::BanditPass, false);
  game.StepSeconds(0.3);
  // The same pointer is used after the popup was closed and shown again, as the popup object is
  // kept. Its answer must follow the purchase record added in between, not a value remembered from
  // the first opening.
  PopupBanditPass* pass = PopupManager::GetPopup<PopupBanditPass>();
  ASSERT_NE(pass, nullptr);
  EXPECT_FALSE(pass->PassPurchase());
  ASSERT_TRUE(game.Close(ePopupType::BanditPass));
  DataManager::Instance()->AddPurchaseRecord("tv_pass_bandit", "receipt");
  PopupManager::Show(ePopupType::BanditPass, false);
  game.StepSeconds(0.3);
  EXPECT_TRUE(pass->PassPurchase());
  game.Screenshot("bandit_pass");
}

TEST(OfferPopupsTest, AVideoWatchedTenSecondsPaysItsRewardOnce) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  OpenedLinks links;
  PopupGame::FixedClock clock;
  // The reward is for the first view, so the history must not already hold the video.
  DataManager::Time()->videoHistory.clear();
  const auto& videos = SpecDataManager::Instance()->VideoUrl();
  ASSERT_GE(videos.size(), 2u);
  ASSERT_TRUE(game.Open("Lobby/Top/Video", ePopupType::Video));
  const std::string official = "Popup/Video/OfficialContent/List/Viewport/Content";
  ASSERT_EQ(game.Rows(official), 1);
  EXPECT_TRUE(game.IsActive(official + "/Video0/Noti"));
  EXPECT_TRUE(game.IsActive(official + "/Video0/Reward"));
  game.Screenshot("video");

  // Back after 5 s: asked to watch longer; after 20 s: paid once, with the time record saved.
  const int64_t jewels = DataManager::Jewel();
  ASSERT_TRUE(game.Click(official + "/Video0"));
  ASSERT_EQ(links.urls.size(), 1u);
  EXPECT_EQ(links.urls[0], videos[0].url_eng);
  // The launcher opens nothing, so leaving the game and coming back are played by hand: a pause,
  // time passing on the fixed clock, then a resume.
  game.GetEngine().PostAppEvent(engine::AppEvent::Pause);
  clock.Advance(5);
  game.StepFrames(1);
  game.GetEngine().PostAppEvent(engine::AppEvent::Resume);
  game.StepFrames(2);
  EXPECT_EQ(game.Toast(), TitleGame::Text(LanguageID::MSG_WATCH_MORE_THEN_10_SEC));
  EXPECT_EQ(DataManager::Jewel(), jewels);
  ASSERT_TRUE(game.Settle());
  game.GetEngine().PostAppEvent(engine::AppEvent::Pause);
  // 5 and 15 make 20 seconds since the press. The video is not pressed again, so the first return,
  // which was too short, must have left the view pending.
  clock.Advance(15);
  game.StepFrames(1);
  ASSERT_TRUE(game.Settle());
  // Taken while the game is paused and settled, so saves made on leaving are not mistaken for that
  // of the reward.
  const size_t saves = game.Saves();
  game.GetEngine().PostAppEvent(engine::AppEvent::Resume);
  game.StepFrames(2);
  ASSERT_TRUE(game.Settle());
  EXPECT_EQ(DataManager::Jewel(), jewels + videos[0].reward_count);
  EXPECT_EQ(DataManager::Time()->videoHistory, std::vector<int32_t>{videos[0].id});
  EXPECT_FALSE(game.IsActive(official + "/Video0/Noti"));
  EXPECT_TRUE(game.WaitForPopup(ePopupType::Reward));
  ASSERT_GT(game.Saves(), saves);
  EXPECT_NE(game.LastSave().find("\"videoHistory\":[" + std::to_string(videos[0].id) + "]"), std::string::npos);
  // Another return pays nothing more.
  game.GetEngine().PostAppEvent(engine::AppEvent::Resume);
  // The view was used up by the payment. A resume without a new press finds nothing to pay.
  game.StepFrames(2);
  EXPECT_EQ(DataManager::Jewel(), jewels + videos[0].reward_count);
  game.StepSeconds(1.0);
  ASSERT_TRUE(game.Click("Popup/Reward/Confirm"));
  game.StepSeconds(0.3);

  // Another tab: its own rows, in the spec's order, the previous ones gone.
  ASSERT_TRUE(game.Click("Popup/Video/Partners"));
  EXPECT_EQ(game.Rows(official), 0);
  EXPECT_FALSE(game.IsActive("Popup/Video/OfficialContent"));
  const std::string partners = "Popup/Video/PartnersContent/List/Viewport/Content";
  ASSERT_EQ(game.Rows(partners), 1);
  // Relies on the second entry of the spec belonging to this tab; a reordered spec would need
  // another index here.
  EXPECT_EQ(game.Node(partners + "/Video0")->GetComponent<PopupVideoItem>()->data.id, videos[1].id);

  // Only web links open.
  const struct {
    const char* url;
    bool opens;
  } links_[] = {{"https://a.example/v", true}, {"HTTP://a.example/v", true}, {"javascript:alert(1)", false},
                {"file:///etc/passwd", false}, {"mailto:x@example.com", false}, {"", false}};
  // The link is written into the row's data and the handler called directly, which tries links
  // that the spec doesn't contain. The upper-case "HTTP" must pass, so the scheme is compared
  // without regard to case.
  PopupVideoItem* item = game.Node(partners + "/Video0")->GetComponent<PopupVideoItem>();
  for (const auto& c : links_) {
    SCOPED_TRACE(c.url);
    links.urls.clear();
    item->data.url_eng = c.url;
    item->OnClickVideo();
    EXPECT_EQ(links.urls.size(), c.opens ? 1u : 0u);
  }
}

TEST(OfferPopupsTest, TheReviewStartsTheStoreFlowAndTheRebirthShowsItsSums) {
  PopupGame game;
  ASSERT_NO_FATAL_FAILURE(game.EnterGame());
  auto* review = new platform::InAppReviewStandIn();
  auto previous = platform::InAppReview::Install(std::unique_ptr<platform::InAppReview>(review));
  PopupManager::Show(ePopupType::Review, false);
  game.StepSeconds(0.3);
  game.Screenshot("review");
  ASSERT_TRUE(game.Click("Popup/Review/Review"));
  game.StepSeconds(0.3);
  EXPECT_FALSE(game.IsShown(ePopupType::Review));
  EXPECT_EQ(review->Requests(), 1);
  EXPECT_EQ(review->Launches(), 1);
  review->SetFailRequests(true);
  PopupManager::Show(ePopupType::Review, false);
  game.StepSeconds(0.3);
  ASSERT_TRUE(game.Click("Popup/Review/Review"));
  game.StepSeconds(0.3);
  // The second request fails, so it is counted but not followed by a launch: two requests, still
  // one launch. The popup is opened again first because the first press closed it.
  EXPECT_EQ(review->Requests(), 2);
  EXPECT_EQ(review->Launches(), 1);
  platform::InAppReview::Install(std::move(previous));

  // A nullptr means that the line must be hidden, not empty. Stage 5 at level 3 gives 10 books at
  // a cost of 300 and shows three rates; stage 1 at level 1 gives none, costs 100 and hides them.
  const struct {
    int32_t stage, knightsLevel;
    const char *books, *cost, *hp, *atk, *crit;
  } cases[] = {
      {5, 3, "+10", "-300", "+10%", "+2%", "+2%"},
      {1, 1, "+0", "-100", nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.knightsLevel);
    DataManager::User()->stage = c.stage;
    DataManager::User()->knightsLevel = c.knightsLevel;
    ASSERT_TRUE(game.Open("Hud/Rebirth", ePopupType::Rebirth));
    EXPECT_EQ(game.Shown("Popup/Rebirth/AddBookAmount"), c.books);
    EXPECT_EQ(game.Shown("Popup/Rebirth/KnightsLevelUp/LevelUpBookCost"), c.cost);
    const std::pair<const char*, const char*> rates[] = {{"HpRate", c.hp}, {"AtkRate", c.atk}, {"CriticalRate", c.crit}};
    for (const auto& [name, text] : rates) {
      const std::string path = std::string("Popup/Rebirth/") + name;
      EXPECT_EQ(game.IsActive(path), text != nullptr);
      if (text) {
        EXPECT_EQ(game.Shown(path), text);
      }
    }
    // Only the level 3 case is photographed, the one with the three rates on screen.
    if (c.knightsLevel > 1) game.Screenshot("rebirth");
    ASSERT_TRUE(game.Close(ePopupType::Rebirth));
  }
}

}  // namespace
