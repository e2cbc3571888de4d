/*
 * Answers update requests without a store: a request succeeds with no update on offer, and an
 * update started anyway reports failure, both posted through MainThreadPost rather than called
 * directly.
 */
#include "platform/InAppUpdateStandIn.h"

#include "base/Log.h"
#include "platform/MainThreadPost.h"
#include "platform/ServiceSlot.h"

namespace platform {

InAppUpdate& InAppUpdate::Current() { return ServiceSlot<InAppUpdate, InAppUpdateStandIn>::Get(); }

std::unique_ptr<InAppUpdate> InAppUpdate::Install(std::unique_ptr<InAppUpdate> service) {
  return ServiceSlot<InAppUpdate, InAppUpdateStandIn>::Install(std::move(service));
}

void InAppUpdateStandIn::RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onInfo) {
  ++requests_;
  base::Log::Info("in-app update (stand-in): no update offered");
  MainThreadPost::After(0.0, [onInfo = std::move(onInfo)] {
    // Success without an update tells the caller that the question was answered, which is not the
    // same as a failed request.
    if (onInfo) onInfo(AppUpdateInfo{.succeeded = true, .updateAvailable = false});
  });
}

void InAppUpdateStandIn::StartImmediateUpdate(const AppUpdateInfo&, bool,
                                              std::function<void(bool success)> onDone) {
  base::Log::Warning("in-app update (stand-in): no store to update from");
  MainThreadPost::After(0.0, [onDone = std::move(onDone)] {
    if (onDone) onDone(false);
  });
}

}  // namespace platform
