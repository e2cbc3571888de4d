#pragma once
// The app store's in-app review service: asks the store for a review flow and launches it with
// the answer. The game reaches it through `Current()` (InAppReviewStandIn unless another is
// installed).
#include <functional>
#include <memory>

namespace platform {

struct ReviewInfo {
  bool succeeded = false;  // the store offered a flow
};

class InAppReview {
 public:
  virtual ~InAppReview() = default;
  // `onInfo` runs once, later, on the main thread.
  virtual void RequestReviewFlow(std::function<void(const ReviewInfo&)> onInfo) = 0;
  // Shows the store's review sheet for a flow that was offered; `onDone` runs once it closed.
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void()> onDone) = 0;

  static InAppReview& Current();
  static std::unique_ptr<InAppReview> Install(std::unique_ptr<InAppReview> service);
};

}  // namespace platform
