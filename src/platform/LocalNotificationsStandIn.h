#pragma once
// Linux stand-in of the local notifications: nothing is shown; it keeps the channels and the
// pending notifications (tests read them) and logs what it was asked. `initializeSucceeds`
// scripts a service that cannot be used.
#include <vector>

#include "platform/LocalNotifications.h"

namespace platform {

class LocalNotificationsStandIn : public LocalNotifications {
 public:
  bool initializeSucceeds = true;

  bool Initialize() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  void CancelAll() override;
  void Send(const LocalNotification& notification) override;

  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::vector<LocalNotification>& Pending() const { return pending_; }

 private:
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
};

}  // namespace platform
