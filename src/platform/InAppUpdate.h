#pragma once
// The app store's in-app update service: asks whether a newer build is offered and, when one is,
// runs the store's immediate (blocking) update. The game reaches it through `Current()`
// (InAppUpdateStandIn unless another is installed).
#include <functional>
#include <memory>

namespace platform {

struct AppUpdateInfo {
  bool succeeded = false;        // the request itself went through
  bool updateAvailable = false;
};

class InAppUpdate {
 public:
  virtual ~InAppUpdate() = default;
  // `onInfo` runs once, later, on the main thread.
  virtual void RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onInfo) = 0;
  // `onDone(success)` runs once the store's update flow ended.
  virtual void StartImmediateUpdate(const AppUpdateInfo& info, bool allowAssetPackDeletion,
                                    std::function<void(bool success)> onDone) = 0;

  static InAppUpdate& Current();
  static std::unique_ptr<InAppUpdate> Install(std::unique_ptr<InAppUpdate> service);
};

}  // namespace platform
