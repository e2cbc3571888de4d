/*
 * Keeps registered channels and sent notifications in two vectors in place of the system's
 * service. Notifications are appended as they come and stay pending until CancelAll, since nothing
 * here fires them when their time passes.
 */
#include "platform/LocalNotificationsStandIn.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/ServiceSlot.h"

namespace platform {

LocalNotifications& LocalNotifications::Current() {
  return ServiceSlot<LocalNotifications, LocalNotificationsStandIn>::Get();
}

std::unique_ptr<LocalNotifications> LocalNotifications::Install(std::unique_ptr<LocalNotifications> service) {
  return ServiceSlot<LocalNotifications, LocalNotificationsStandIn>::Install(std::move(service));
}

bool LocalNotificationsStandIn::Initialize() { return initializeSucceeds; }

void LocalNotificationsStandIn::RegisterChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  auto it = std::find_if(channels_.begin(), channels_.end(), same);
  // Registering an id again replaces its entry in place, so the list keeps its order and one entry
  // per id.
  if (it != channels_.end()) {
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
}

void LocalNotificationsStandIn::CancelAll() { pending_.clear(); }

void LocalNotificationsStandIn::Send(const LocalNotification& notification) {
  base::Log::Info("notifications (stand-in): scheduled on " + notification.channel);
  pending_.push_back(notification);
}

}  // namespace platform
