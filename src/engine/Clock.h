#pragma once
// The engine's clock. It reads an injected real-time source once per frame (tests and the
// headless host step it by exact amounts, so a day can pass without waiting).
//
// * UnscaledDeltaTime: real time between this frame and the last (never negative).
// * DeltaTime: min(unscaled, MaximumDeltaTime) * TimeScale, so a stall cannot jump a battle.
// * A change of TimeScale takes effect from the next frame's delta.
// * Time / UnscaledTime: sums of the deltas at the start of the current frame.
// * RealtimeSinceStartup: the real-time source now, minus its value when the clock was made.
#include <cstdint>
#include <functional>

namespace engine {

// Which time a wait, a delayed call or a tween counts in.
enum class TimeMode { Scaled, Real };

class Clock {
 public:
  using RealTimeSource = std::function<double()>;

  // An empty source means the process's steady clock.
  explicit Clock(RealTimeSource source = {});

  float DeltaTime() const { return deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float SmoothDeltaTime() const { return smoothDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);  // negative values count as 0
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds);
  // Frames started so far: 0 before the first frame, 1 during the first.
  int64_t FrameCount() const { return frameCount_; }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double RealtimeSinceStartup() const;

  double Elapsed(TimeMode mode) const { return mode == TimeMode::Scaled ? time_ : unscaledTime_; }
  float Delta(TimeMode mode) const {
    return mode == TimeMode::Scaled ? deltaTime_ : unscaledDeltaTime_;
  }

  // Starts a new frame: reads the source and computes the deltas. Called by Engine::Frame.
  void Advance();

 private:
  double ReadSource() const;

  RealTimeSource source_;
  double start_ = 0.0;
  double lastReal_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float smoothDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int64_t frameCount_ = 0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
};

}  // namespace engine
