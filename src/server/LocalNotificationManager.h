#pragma once
// Reminds the player to come back: each time the application goes to the background it
// schedules one local notification ten hours ahead (device clock) on the supply channel, and
// each time it comes back it cancels every pending notification.
#include "data/SceneSingleton.h"

class LocalNotificationManager : public SceneSingleton<LocalNotificationManager> {
  ENGINE_COMPONENT(LocalNotificationManager)

 public:
  static constexpr const char* CHANNEL_DAILY = "DAILY";
  static constexpr const char* CHANNEL_SPECIAL_SHOP = "SPECIAL_SHOP";
  static constexpr const char* CHANNEL_TIME_REWARD = "TIME_REWARD";
  static constexpr const char* CHANNEL_LUNCH_TIME = "LUNCH_TIME";
  static constexpr const char* CHANNEL_DINNER_TIME = "DINNER_TIME";
  static constexpr const char* CHANNEL_ADS_SUPPLY = "ADS_SUPPY";
  static constexpr const char* CHANNEL_ADS_CHEST = "ADS_CHEST";
  static constexpr int ADD_PUSH_COUNT = 3;
  static constexpr int PUSH_LUNCH_TIME = 12;
  static constexpr int PUSH_DINNER_TIME = 19;
  static constexpr int REMINDER_SECONDS = 36000;

  bool InitAndroid();
  void AddAndroidSuppyNoti();
  void AddAndroidLunchNoti() {}
  void AddAndroidDinnerNoti() {}

 protected:
  void OnApplicationPause(bool paused) override;
};
