#pragma once
// The operating system's local notifications: channels, and notifications scheduled for a time
// of the device clock. The game reaches it through `Current()` (LocalNotificationsStandIn unless
// another is installed).
#include <chrono>
#include <memory>
#include <string>

namespace platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 0;  // 4: high
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::system_clock::time_point fireTime;  // device clock
  std::string channel;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // False when the service cannot be used.
  virtual bool Initialize() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAll() = 0;
  virtual void Send(const LocalNotification& notification) = 0;

  static LocalNotifications& Current();
  static std::unique_ptr<LocalNotifications> Install(std::unique_ptr<LocalNotifications> service);
};

}  // namespace platform
