/*
 * Swaps the pending reminder as the application leaves and returns. On pause, InitAndroid prepares
 * the service and clears old notifications before AddAndroidSuppyNoti schedules a new one; on
 * resume whatever is pending is cancelled.
 */
#include "server/LocalNotificationManager.h"

#include <chrono>
#include <exception>

#include "base/Log.h"
#include "data/LanguageID.h"
#include "data/LanguageManager.h"
#include "platform/LocalNotifications.h"

bool LocalNotificationManager::InitAndroid() {
  platform::LocalNotifications& service = platform::LocalNotifications::Current();
  if (!service.Initialize()) return false;
  for (const char* channel : {CHANNEL_LUNCH_TIME, CHANNEL_DINNER_TIME, CHANNEL_ADS_SUPPLY}) {
    service.RegisterChannel({channel, channel, channel, 4});
  }
  // Comes before the new send, so repeated pauses do not pile up reminders.
  service.CancelAll();
  return true;
}

void LocalNotificationManager::AddAndroidSuppyNoti() {
  const LanguageManager* lan = LanguageManager::Instance();
  platform::LocalNotification notification;
  // Without a language manager the reminder is still sent, with empty texts.
  notification.title = lan ? lan->GetText(LanguageID::COMMON_NOTI_OFFLINE_TITLE) : std::string();
  notification.text = lan ? lan->GetText(LanguageID::MSG_NOTI_OFFLINE_TITLE) : std::string();
  notification.smallIcon = "icon_s";
  notification.largeIcon = "icon_l";
  // 36000 s is 10 h: a pause at 20:00 is due at 06:00.
  notification.fireTime = std::chrono::system_clock::now() + std::chrono::seconds(REMINDER_SECONDS);
  notification.channel = CHANNEL_ADS_SUPPLY;
  platform::LocalNotifications::Current().Send(notification);
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
  if (!paused) {
    platform::LocalNotifications::Current().CancelAll();
    return;
  }
  try {
    if (InitAndroid()) AddAndroidSuppyNoti();
  } catch (const std::exception& e) {
    base::Log::Error(std::string("LocalNotificationManager: ") + e.what());
  }
}
