#pragma once
// Linux stand-in of the in-app update service: there is no store here, so every request succeeds
// and reports no update; an update started anyway ends at once without success.
#include "platform/InAppUpdate.h"

namespace platform {

class InAppUpdateStandIn : public InAppUpdate {
 public:
  void RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onInfo) override;
  void StartImmediateUpdate(const AppUpdateInfo& info, bool allowAssetPackDeletion,
                            std::function<void(bool success)> onDone) override;

  int Requests() const { return requests_; }

 private:
  int requests_ = 0;
};

}  // namespace platform
