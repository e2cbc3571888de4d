#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/HeadlessHost.h"
#include "platform/AttributionServiceStandIn.h"
#include "platform/InAppUpdateStandIn.h"
#include "platform/SocialAppEventsStandIn.h"

namespace {

TEST(AppEventsStandInTest, ReadyOnTheNextFrameThenActivationIsRecorded) {
  engine::HeadlessHost host;
  host.Start(-1);
  platform::SocialAppEventsStandIn events;
  int ready = 0;
  events.Init([&] {
    ++ready;
    // Asking from inside the callback shows that the flag is set before the callback runs;
    // otherwise the activation would be ignored.
    if (events.IsInitialized()) events.ActivateApp();
  });
  EXPECT_FALSE(events.IsInitialized());
  events.ActivateApp();  // too early: the SDK ignores it
  host.RunFrames(2);
  EXPECT_EQ(ready, 1);
  EXPECT_TRUE(events.IsInitialized());
  // The early call is not counted here, yet it still shows up in Calls as not ready.
  EXPECT_EQ(events.Activations(), 1);
  const std::vector<std::string> expected = {"init", "activate (not ready)", "activate"};
  EXPECT_EQ(events.Calls(), expected);
}

TEST(InAppUpdateStandInTest, ReportsNoUpdate) {
  engine::HeadlessHost host;
  host.Start(-1);
  platform::InAppUpdateStandIn update;
  std::optional<platform::AppUpdateInfo> info;
  update.RequestUpdateInfo([&](const platform::AppUpdateInfo& i) { info = i; });
  EXPECT_FALSE(info) << "answers later, like the store";
  host.RunFrames(2);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->succeeded);
  EXPECT_FALSE(info->updateAvailable);
  std::optional<bool> done;
  update.StartImmediateUpdate(*info, false, [&](bool ok) { done = ok; });
  host.RunFrames(2);
  // The request is answered, but with false, as there is no update to install. An answer that
  // never came would leave done empty and fail here too.
  EXPECT_EQ(done, false);
  EXPECT_EQ(update.Requests(), 1);
}

TEST(AttributionStandInTest, RecordsEventsAndKeepsReceiptsOutOfTheLog) {
  platform::AttributionServiceStandIn attribution;
  base::LogCapture log;
  platform::AttributionEvent login;
  login.token = "lg1n7k";
  platform::AttributionEvent revenue;
  revenue.token = "rv3n9e";
  revenue.revenue = 4.99;
  revenue.currency = "EUR";
  revenue.transactionId = "receipt-secret";
  attribution.TrackEvent(login);
  attribution.TrackEvent(revenue);
  ASSERT_EQ(attribution.Events().size(), 2u);
  EXPECT_EQ(attribution.Events()[0].token, "lg1n7k");
  EXPECT_FALSE(attribution.Events()[0].revenue);
  EXPECT_EQ(attribution.Events()[1].revenue, 4.99);
  EXPECT_EQ(attribution.Events()[1].transactionId, "receipt-secret");
  // The token may appear in the log, whereas the transaction id stays readable through Events
  // only.
  EXPECT_TRUE(log.Contains("rv3n9e"));
  EXPECT_FALSE(log.Contains("receipt-secret"));
}

}  // namespace
