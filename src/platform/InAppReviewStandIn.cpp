/*
 * Answers review requests without a store: it counts each call and posts the callback through
 * MainThreadPost, so with an engine running the answer goes through the engine's delayed calls.
 */
#include "platform/InAppReviewStandIn.h"

#include "base/Log.h"
#include "platform/MainThreadPost.h"
#include "platform/ServiceSlot.h"

namespace platform {

InAppReview& InAppReview::Current() { return ServiceSlot<InAppReview, InAppReviewStandIn>::Get(); }

std::unique_ptr<InAppReview> InAppReview::Install(std::unique_ptr<InAppReview> service) {
  return ServiceSlot<InAppReview, InAppReviewStandIn>::Install(std::move(service));
}

void InAppReviewStandIn::RequestReviewFlow(std::function<void(const ReviewInfo&)> onInfo) {
  ++requests_;
  // The outcome is fixed when the request is made, so a later SetFailRequests does not change an
  // answer already posted.
  const bool ok = !failRequests_;
  MainThreadPost::After(0.0, [onInfo = std::move(onInfo), ok] {
    if (onInfo) onInfo(ReviewInfo{.succeeded = ok});
  });
}

void InAppReviewStandIn::LaunchReviewFlow(const ReviewInfo&, std::function<void()> onDone) {
  ++launches_;
  base::Log::Info("in-app review (stand-in): the review sheet would show here");
  MainThreadPost::After(0.0, [onDone = std::move(onDone)] {
    if (onDone) onDone();
  });
}

}  // namespace platform
