#pragma once
// Application settings and requests the game makes of its host: quit, the screen's sleep
// time-out and the target frame rate. The host reads them each frame; nothing here acts by itself.
namespace platform {

class AppControl {
 public:
  static constexpr int kSleepNever = -1;       // keep the screen awake
  static constexpr int kSleepSystem = -2;      // the system's own setting (the default)
  static constexpr int kFrameRateDefault = -1;  // the host's own pace (the default)

  static void RequestQuit();
  static bool QuitRequested();
  static void ResetQuitRequest();

  // Seconds, or kSleepNever / kSleepSystem.
  static void SetSleepTimeout(int value);
  static int SleepTimeout();

  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();
};

}  // namespace platform
