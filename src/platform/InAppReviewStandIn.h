#pragma once
// Linux stand-in of the in-app review service: there is no store here, so every request is
// offered a flow, and launching it only logs and counts (a test can also make requests fail).
#include "platform/InAppReview.h"

namespace platform {

class InAppReviewStandIn : public InAppReview {
 public:
  void RequestReviewFlow(std::function<void(const ReviewInfo&)> onInfo) override;
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) override;

  int Requests() const { return requests_; }
  int Launches() const { return launches_; }
  // Later requests answer with an error.
  void SetFailRequests(bool fail) { failRequests_ = fail; }

 private:
  int requests_ = 0;
  int launches_ = 0;
  bool failRequests_ = false;
};

}  // namespace platform
