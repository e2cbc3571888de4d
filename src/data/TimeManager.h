#pragma once
// A second clock beside the server clock: one network time query (SNTP) to a public time server,
// kept as a whole-second difference to the device clock. Nothing in the game starts it; the
// game's clock is the server clock of the server client.
//
// The query never blocks the frame: it is sent from the scheduled check and its answer is picked
// up in Update; a failed or malformed answer is never applied (the difference stays as it was and
// Ready stays false).
#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "data/SntpClient.h"
#include "data/SceneSingleton.h"

class TimeManager : public SceneSingleton<TimeManager> {
  ENGINE_COMPONENT_NO_COPY(TimeManager)

 public:
  static constexpr float TIME_CHECK_MAX_TIME = 5.0f;
  // Whole seconds to add to the device's UTC time.
  static inline int64_t gapSecond = 0;

  bool isTimeReady = false;
  engine::DelayedCall runTime;
  float activeCheckTime = 0.0f;
  int32_t tryCount = 0;

  // Configuration: the time server and how long to wait for its answer (real seconds).
  std::string timeServerHost = "pool.ntp.org";
  uint16_t timeServerPort = 123;
  double receiveTimeout = 5.0;

  // True after a successful query of the registered instance.
  static bool Ready();
  static base::DateTime UtcNow();
  // Midnight UTC at the start of the day after UtcNow's date.
  static base::DateTime Tommorrow();
  // UtcNow in seconds (with fractions) and whole days since 0001-01-01.
  static double NowSeconds();
  static int64_t NowDays();
  // gapSecond = the whole seconds (toward zero) from the device's UTC time now to `serverTime`.
  static void SetServerTime(base::DateTime serverTime);

  // Aborts a pending check and schedules one 0.1 s (real time) later.
  void StartTimeCheck();
  // Sends one query now; its answer is applied from Update.
  void GetNetworkTime();
  bool IsChecking() const { return query.IsBusy(); }
  const SntpClient& Query() const { return query; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  double RealNow() const;
  // Applies a finished query: the server's time on success; nothing but the flag on failure.
  void Finish(SntpClient::State state);

  SntpClient query;
};
