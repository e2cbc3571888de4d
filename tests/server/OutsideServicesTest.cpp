// The store, rewarded ads, local notifications and the in-house reporter, each on its scripted
// stand-in (or the devserver), as the managers use them.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/Json.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/AdServiceStandIn.h"
#include "platform/AnalyticsServiceStandIn.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/LocalNotificationsStandIn.h"
#include "platform/NetworkReachability.h"
#include "platform/StoreServiceStandIn.h"
#include "platform/WebClient.h"
#include "popups/PopupManager.h"
#include "popups/ToastPop.h"
#include "server/AdMediationManager.h"
#include "server/AnalyticsManager.h"
#include "server/AttributionManager.h"
#include "server/LocalNotificationManager.h"
#include "server/PurchaseManager.h"
#include "server/QuilEvent.h"
#include "server/QuilNetwork.h"
#include "tools/devserver/DevServer.h"

namespace {

template <class StandIn, class Service>
StandIn* InstallFresh() {
  auto standIn = std::make_unique<StandIn>();
  StandIn* raw = standIn.get();
  Service::Install(std::move(standIn));
  return raw;
}

class OutsideServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ads_ = InstallFresh<platform::AdServiceStandIn, platform::AdService>();
    store_ = InstallFresh<platform::StoreServiceStandIn, platform::StoreService>();
    notifications_ = InstallFresh<platform::LocalNotificationsStandIn, platform::LocalNotifications>();
    attribution_ = InstallFresh<platform::AttributionServiceStandIn, platform::AttributionService>();
    engine::Engine& engine = host_.GetEngine();
    engine.CreateNode("AttributionManager")->AddComponent<AttributionManager>();
    ad_ = engine.CreateNode("AdMediationManager")->AddComponent<AdMediationManager>();
    purchase_ = engine.CreateNode("PurchaseManager")->AddComponent<PurchaseManager>();
    notify_ = engine.CreateNode("LocalNotificationManager")->AddComponent<LocalNotificationManager>();
    host_.RunFrames(3);  // start, SDK initialised, first ad loaded
  }
  // The ad and purchase managers are destroyed while their services are still installed. A test
  // may call this itself, but must then create both again, since it also runs after the test.
  void TearDown() override {
    host_.GetEngine().DestroyImmediate(ad_->GetNode());
    host_.GetEngine().DestroyImmediate(purchase_->GetNode());
    platform::AdService::Install(nullptr);
    platform::StoreService::Install(nullptr);
    platform::LocalNotifications::Install(nullptr);
    platform::AttributionService::Install(nullptr);
  }

  engine::HeadlessHost host_;
  platform::AdServiceStandIn* ads_ = nullptr;
  platform::StoreServiceStandIn* store_ = nullptr;
  platform::LocalNotificationsStandIn* notifications_ = nullptr;
  platform::AttributionServiceStandIn* attribution_ = nullptr;
  AdMediationManager* ad_ = nullptr;
  PurchaseManager* purchase_ = nullptr;
  LocalNotificationManager* notify_ = nullptr;
};

TEST_F(OutsideServicesTest, RewardedAdOutcomes) {
  const std::string adToken = platform::DeploymentSettings::Get(AttributionManager::EVENT_AD_REWARD_COMPLETE_TOKEN_KEY);
  struct Case {
    platform::AdServiceStandIn::Outcome outcome;
    bool ready;                      // CheckRewardBasedVideo
    // An empty optional differs from false: false means the caller was told there is no reward,
    // empty means the callback never ran.
    std::optional<bool> rewarded;    // what the caller is told (none: never called)
  };
  const Case cases[] = {
      {platform::AdServiceStandIn::Outcome::Completes, true, true},
      {platform::AdServiceStandIn::Outcome::ClosedEarly, true, false},
      {platform::AdServiceStandIn::Outcome::NotLoaded, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    ads_->outcome = c.outcome;
    // The outcome is set before loading because it also decides whether an ad becomes available;
    // the frame that follows lets the manager hear about it.
    ads_->LoadRewarded();
    host_.RunFrames(1);
    // The event list grows across the cases, so each case counts from its own starting size.
    size_t events = attribution_->Events().size();
    ASSERT_EQ(ad_->CheckRewardBasedVideo(), c.ready);
    std::optional<bool> told;
    if (c.ready) ad_->PlayReward([&](bool rewarded) { told = rewarded; });
    host_.RunFrames(2);
    EXPECT_FALSE(told) << "answered before the delay";
    // After the ad closes, the manager waits a short real-time delay before it answers. Two frames
    // alone are not enough, while 0.2 seconds more are.
    host_.AdvanceRealTime(0.2);
    host_.RunFrames(2);
    EXPECT_EQ(told, c.rewarded);
    // Every closed ad with a caller is reported, rewarded or not.
    EXPECT_EQ(attribution_->Events().size(), events + (c.rewarded.has_value() ? 1 : 0));
    if (c.rewarded.has_value()) {
      EXPECT_EQ(attribution_->Events().back().token, adToken);
    }
  }
}

TEST_F(OutsideServicesTest, AShowThatFailsAnswersNotRewardedAndLeavesLaterAdsOpen) {
  // SetUp has already loaded an ad, so the manager reports one as ready and the failure appears
  // only when it is shown.
  ads_->outcome = platform::AdServiceStandIn::Outcome::FailsToShow;
  ASSERT_TRUE(ad_->CheckRewardBasedVideo());
  std::optional<bool> first;
  ad_->PlayReward([&](bool r) { first = r; });
  host_.RunFrames(2);
  // Unlike a closed ad, a failed show is answered within two frames, without the real-time delay.
  EXPECT_EQ(first, false);
  // If the showing state stayed set after the failure, every later PlayReward would be refused.
  EXPECT_FALSE(ad_->IsShowing());
  // The next ad was asked for and the next show plays.
  ads_->outcome = platform::AdServiceStandIn::Outcome::Completes;
  host_.RunFrames(2);
  ASSERT_TRUE(ad_->CheckRewardBasedVideo());
  std::optional<bool> second;
  ad_->PlayReward([&](bool r) { second = r; });
  host_.RunFrames(2);
  host_.AdvanceRealTime(0.2);
  host_.RunFrames(2);
  EXPECT_EQ(second, true);
  EXPECT_EQ(ads_->Shows(), 2);
}

TEST_F(OutsideServicesTest, ASecondShowWhileOneShowsIsRefusedAndTheDelayRunsOnRealTime) {
  ASSERT_TRUE(ad_->CheckRewardBasedVideo());
  std::optional<bool> first, second;
  ad_->PlayReward([&](bool r) { first = r; });
  ad_->PlayReward([&](bool r) { second = r; });
  // The refusal comes from inside PlayReward, before any frame runs, and leaves the first caller's
  // callback in place.
  EXPECT_EQ(second, false);
  host_.GetEngine().GetClock().SetTimeScale(0.0f);  // a paused game still answers
  host_.RunFrames(2);
  host_.AdvanceRealTime(0.2);
  host_.RunFrames(2);
  EXPECT_EQ(first, true);
  // The refused call never reached the ad service.
  EXPECT_EQ(ads_->Shows(), 1);
  // Resuming loads the next ad; resuming with one loaded asks for no other.
  int loads = ads_->Loads();
  // The ad that was shown is used up, so this resume has to load a new one. The second resume
  // finds that one ready and must not ask again.
  host_.Resume();
  host_.RunFrames(2);
  EXPECT_EQ(ads_->Loads(), loads + 1);
  EXPECT_TRUE(ad_->IsRwdAdLoaded());
  host_.Resume();
  host_.RunFrames(2);
  EXPECT_EQ(ads_->Loads(), loads + 1);
}

// Notes which popup was asked for instead of opening it, so a test can check the request without
// any popup content.
class RecordingPopups : public PopupManager {
  ENGINE_COMPONENT(RecordingPopups)

 public:
  std::vector<ePopupType> shown;

 protected:
  void ShowPopup(ePopupType type, bool) override { shown.push_back(type); }
};

// Does the same for toasts: it keeps the message ids in the order they were requested.
class RecordingToast : public ToastPop {
 public:
  std::vector<LanguageID> shown;

 protected:
  void ShowToast(LanguageID id) override { shown.push_back(id); }
};

// (An ad-free account, granted at once without an ad, needs the player's data: the game tests
// cover it.)
TEST_F(OutsideServicesTest, RewardedButtonContract) {
  auto* toast = host_.GetEngine().CreateNode("Toast")->AddComponent<RecordingToast>();
  struct Case {
    platform::AdServiceStandIn::Outcome outcome;
    bool granted;
    std::vector<LanguageID> toasts;
  };
  // Only an ad that is not ready gives the player a message. Closing an ad early ends without a
  // grant and without a toast.
  const Case cases[] = {
      {platform::AdServiceStandIn::Outcome::Completes, true, {}},
      {platform::AdServiceStandIn::Outcome::ClosedEarly, false, {}},
      {platform::AdServiceStandIn::Outcome::NotLoaded, false, {LanguageID::MSG_NOT_ENOUGH_ADS_REQUEST}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    ads_->outcome = c.outcome;
    ads_->LoadRewarded();
    host_.RunFrames(1);
    toast->shown.clear();
    bool granted = false;
    // This static entry does the ready check, the show and the toast itself, and calls back only
    // when the reward is earned, so a plain flag is enough here.
    AdMediationManager::PlayRewardFor([&] { granted = true; });
    host_.RunFrames(2);
    host_.AdvanceRealTime(0.2);
    host_.RunFrames(2);
    EXPECT_EQ(granted, c.granted);
    EXPECT_EQ(toast->shown, c.toasts);
  }
  host_.GetEngine().DestroyImmediate(toast->GetNode());
}

TEST_F(OutsideServicesTest, StorePricesAndPurchases) {
  // The three dots are shown for a product whose price is not known, whether the store has not
  // delivered it yet or does not list it at all.
  EXPECT_EQ(purchase_->GetProductPrice(ProductID::tv_jewel_1), "...");
  store_->prices["tv_jewel_1"] = "$0.99";
  host_.RunFrames(1);
  ASSERT_TRUE(purchase_->IsInitialized());
  // Every ProductID name must be registered with the store, so the expected number follows the
  // enum when products are added.
  EXPECT_EQ(store_->Registered().size(), std::size(base::JsonEnumNames<ProductID>::names));
  EXPECT_EQ(purchase_->GetProductPrice(ProductID::tv_jewel_1), "$0.99");
  EXPECT_EQ(purchase_->GetProductPrice(ProductID::tv_jewel_2), "...");  // not listed
  // A buy button opens the end-of-service notice and buys nothing.
  auto* popups = host_.GetEngine().CreateNode("Popup")->AddComponent<RecordingPopups>();
  bool called = false;
  // This overload takes the enum and ends at the notice; the overload taking a string id, used
  // further down, is the one that reaches the store.
  purchase_->BuyItem(ProductID::tv_jewel_1, [&](bool, const std::string&) { called = true; });
  EXPECT_EQ(popups->shown, std::vector<ePopupType>{ePopupType::End});
  EXPECT_TRUE(store_->PurchasesStarted().empty());
  EXPECT_FALSE(called);
  host_.GetEngine().DestroyImmediate(popups->GetNode());
  // The framework's path carries the payload of the settings; a delivered purchase grants nothing.
  purchase_->BuyItem("tv_jewel_1", [&](bool, const std::string&) { called = true; });
  ASSERT_EQ(store_->PurchasesStarted().size(), 1u);
  EXPECT_EQ(store_->PurchasesStarted()[0].payload, platform::DeploymentSettings::Get("store_payload"));
  EXPECT_EQ(purchase_->ProcessPurchase("tv_jewel_1", "receipt"), PurchaseManager::PurchaseProcessingResult::Complete);
  store_->Fail("tv_jewel_1", "cancelled");
  EXPECT_TRUE(called);
}

TEST_F(OutsideServicesTest, AFinishedPurchaseKnowsTheGamesAndTheSiblingGamesProducts) {
  const std::string sibling = platform::DeploymentSettings::Get(PurchaseManager::SIBLING_PRODUCT_PREFIX_KEY);
  // With an empty prefix the sibling case would be a plain gem_pack_3 and would say nothing about
  // sibling games.
  ASSERT_FALSE(sibling.empty());
  const struct {
    std::string id;
    bool success;
  } cases[] = {{"tv_jewel_1", true}, {sibling + "gem_pack_3", true}, {sibling, false}, {"other_gem_pack", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    std::optional<bool> told;
    std::string order;
    purchase_->BuyItem(c.id, [&](bool ok, const std::string& o) {
      told = ok;
      order = o;
    });
    // The end of the purchase is reported straight to the manager. BuyItem comes first because it
    // hands over the callback that PostPurchase answers.
    purchase_->PostPurchase(c.id, "order-7");
    EXPECT_EQ(told, c.success);
    // The order id is passed on only for a known product; otherwise the caller gets an empty
    // string.
    EXPECT_EQ(order, c.success ? "order-7" : "");
  }
}

TEST_F(OutsideServicesTest, TheRevenueReportReadsThePriceInItsLocalesNotation) {
  // The digits after a separator tell its role. In "1,200" three digits follow the comma, so it
  // groups thousands and gives 1200; in "1,99" two follow, so it marks decimals and gives 1.99.
  // When both marks appear, the last one is the decimal mark: "1.200,00" gives 1200. A mark that
  // repeats only groups, so "1.234.567" gives 1234567. Spaces and apostrophes group as well, and
  // text without digits gives 0.
  const struct {
    const char* price;
    double revenue;
  } cases[] = {{"$1.99", 1.99},        {"\u20a91,200", 1200.0},    {"1.200,00 \u20ac", 1200.0},
               {"1,200.00", 1200.0},   {"\u20ac1,99", 1.99},       {"12\u00a0345,67 \u20bd", 12345.67},
               {"CHF 1'234.50", 1234.5}, {"1.234.567 \u20a9", 1234567.0}, {"...", 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    platform::StoreProduct product;
    product.id = "tv_jewel_1";
    product.localizedPrice = c.price;
    // The currency code is the same in every row, even for dollar and won prices, so the expected
    // amounts follow from the price text alone.
    product.isoCurrencyCode = "EUR";
    AttributionManager::ReportInAppPurchase(product, "receipt");
    ASSERT_FALSE(attribution_->Events().empty());
    ASSERT_TRUE(attribution_->Events().back().revenue.has_value());
    EXPECT_DOUBLE_EQ(*attribution_->Events().back().revenue, c.revenue);
  }
}

TEST_F(OutsideServicesTest, AFailedStoreKeepsNoPrices) {
  // The fixture has already started a working store, so its managers and services are removed and
  // built again around one that fails.
  TearDown();
  store_ = InstallFresh<platform::StoreServiceStandIn, platform::StoreService>();
  store_->initializeSucceeds = false;
  store_->prices["tv_jewel_1"] = "$0.99";
  ads_ = InstallFresh<platform::AdServiceStandIn, platform::AdService>();
  attribution_ = InstallFresh<platform::AttributionServiceStandIn, platform::AttributionService>();
  purchase_ = host_.GetEngine().CreateNode("PurchaseManager")->AddComponent<PurchaseManager>();
  // The ad manager plays no part in this test, but the fixture's TearDown will destroy ad_ again
  // and needs a live one.
  ad_ = host_.GetEngine().CreateNode("AdMediationManager")->AddComponent<AdMediationManager>();
  host_.RunFrames(3);
  EXPECT_FALSE(purchase_->IsInitialized());
  EXPECT_EQ(purchase_->GetProductPrice(ProductID::tv_jewel_1), "...");
}

TEST_F(OutsideServicesTest, OneReminderPerPauseCancelledOnResume) {
  host_.Pause();
  host_.RunFrames(1);
  // The second pause comes without a resume in between and must replace the first reminder, not
  // add another.
  host_.Pause();
  host_.RunFrames(1);
  auto now = std::chrono::system_clock::now();
  ASSERT_EQ(notifications_->Pending().size(), 1u);
  const platform::LocalNotification& n = notifications_->Pending()[0];
  EXPECT_EQ(n.channel, "ADS_SUPPY");
  // The reminder is due 36000 seconds, or 10 hours, after the pause. The 5-second margin covers
  // the time between scheduling it and reading the clock here.
  EXPECT_NEAR(std::chrono::duration<double>(n.fireTime - now).count(), 36000.0, 5.0);
  ASSERT_EQ(notifications_->Channels().size(), 3u);
  EXPECT_EQ(notifications_->Channels()[0].id, "LUNCH_TIME");
  EXPECT_EQ(notifications_->Channels()[2].importance, 4);
  host_.Resume();
  host_.RunFrames(1);
  EXPECT_TRUE(notifications_->Pending().empty());
  // If the notification service cannot be initialised, a pause schedules nothing.
  notifications_->initializeSucceeds = false;
  host_.Pause();
  host_.RunFrames(1);
  EXPECT_TRUE(notifications_->Pending().empty());
}

TEST(AnalyticsTest, GuideMissionEventsOutsideTheEditorAndNoUserIdBeforeTheData) {
  auto* analytics = InstallFresh<platform::AnalyticsServiceStandIn, platform::AnalyticsService>();
  engine::HeadlessHost host;
  host.GetEngine().CreateNode("AnalyticsManager")->AddComponent<AnalyticsManager>();
  host.RunFrames(5);
  EXPECT_EQ(analytics->UserId(), "");  // the player's data never loaded
  std::vector<std::string> lines;
  // The sink collects every log line while the token is handed over, and the previous sink is put
  // back before the checks, so that the lambda does not outlive its vector.
  auto previous = base::Log::SetSink([&](base::LogLevel, std::string_view m) { lines.emplace_back(m); });
  analytics->PushToken("secret-push-token");
  base::Log::SetSink(previous);
  // The push token must not appear in any log line, not even as part of a longer one.
  for (const std::string& l : lines) EXPECT_EQ(l.find("secret-push-token"), std::string::npos);

  AnalyticsManager::LogGuideMissionEvent(10016);
  // Exactly one event also shows that neither the start-up frames nor the push token sent an event
  // of their own.
  ASSERT_EQ(analytics->Events().size(), 1u);
  EXPECT_EQ(analytics->Events()[0].name, "GUIDE_MISSION");
  EXPECT_EQ(analytics->Events()[0].parameters, (platform::AnalyticsService::Parameters{{"id", "10016"}}));
  // The same call in the editor must add nothing. The runtime is shared by the whole process, so
  // it is set to Desktop again straight after the call.
  platform::DeviceInfo::SetRuntime(platform::RuntimeKind::Editor);
  AnalyticsManager::LogGuideMissionEvent(10017);
  platform::DeviceInfo::SetRuntime(platform::RuntimeKind::Desktop);
  EXPECT_EQ(analytics->Events().size(), 1u);
  platform::AnalyticsService::Install(nullptr);
}

TEST(InHouseReporterTest, PostsItsEventsToTheDevserver) {
  devserver::DevServer server;
  int port = server.Start();
  // Posts are refused locally when the network counts as unreachable, so the override makes the
  // result independent of the machine running the test.
  platform::NetworkReachability::SetOverride(true);
  platform::DeploymentSettings::Set("event_service_url", "http://127.0.0.1:" + std::to_string(port) + "/quil/index.php");
  QuilEvent::Reset();
  QuilEvent::ReportProgress(1);  // before Initialize: refused, nothing sent
  // Initialize sends the user_engagement event itself, so together with the progress report for
  // step 3 two requests are expected.
  QuilEvent::Initialize("0123456789abcdef0123456789abcdef", "");
  QuilEvent::ReportProgress(3);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // No engine host runs in this test, so the loop pumps the web client by hand; without that, the
  // replies would not be processed. The 10-second deadline stops the loop if a post never arrives.
  while (server.RequestLog().size() < 2 && std::chrono::steady_clock::now() < deadline) {
    platform::WebClient::Current().Pump();
  }
  auto log = server.RequestLog();
  // Exactly two requests confirm that the report made before Initialize was dropped and not kept
  // for later.
  ASSERT_EQ(log.size(), 2u);
  // The two posts travel side by side: find each by its name.
  std::map<std::string, base::Json> byName;
  for (const auto& r : log) {
    auto body = base::ParseJson(r.body);
    ASSERT_TRUE(body && body->is_object()) << r.body;
    byName[(*body)["event_name"].get<std::string>()] = *body;
  }
  ASSERT_TRUE(byName.contains("user_engagement") && byName.contains("progress"));
  const base::Json& engagement = byName["user_engagement"];
  // An event without parameters sends an empty string in this field, while progress sends an
  // object with its step.
  EXPECT_EQ(engagement["event_params"], "");
  EXPECT_EQ(engagement["custom_user_id"], "");
  EXPECT_TRUE(engagement.contains("token"));  // the devserver's log shows only its hash
  EXPECT_TRUE(engagement.contains("device_id"));
  EXPECT_EQ(byName["progress"]["event_params"]["step"], 3);
  for (const auto& r : log) EXPECT_EQ(r.path, "/quil/index.php");

  platform::NetworkReachability::SetOverride(false);
  std::optional<std::pair<bool, std::string>> answer;
  QuilNetwork::Post(QuilEvent::baseURL(), "{}", [&](bool ok, const std::string& text) { answer = {ok, text}; });
  // The answer must already be there when Post returns, because an unreachable network is reported
  // directly and no request needs pumping.
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->first);
  EXPECT_EQ(answer->second, "NetworkReachability is not reachable");
  // The override, the settings, the reporter's state and the web client are all shared by the
  // process, so each is cleared for the tests that follow.
  platform::NetworkReachability::SetOverride(std::nullopt);
  platform::DeploymentSettings::Reset();
  QuilEvent::Reset();
  platform::WebClient::Shutdown();
}

}  // namespace
