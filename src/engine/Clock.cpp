#include "engine/Clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

Clock::Clock(RealTimeSource source) : source_(std::move(source)) {
  start_ = ReadSource();
  lastReal_ = start_;
}

double Clock::ReadSource() const {
  if (source_) return source_();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Clock::SetTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }

void Clock::SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = std::max(0.0f, seconds); }

double Clock::RealtimeSinceStartup() const { return ReadSource() - start_; }

void Clock::Advance() {
  double now = ReadSource();
  double real = std::max(0.0, now - lastReal_);
  lastReal_ = std::max(lastReal_, now);
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(real);
  deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
  // Low-pass over the scaled deltas; the first frame starts it at its own delta.
  smoothDeltaTime_ =
      frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
  // Time sums the float deltas so that waits counted in deltas and waits on Time agree.
  time_ += deltaTime_;
  unscaledTime_ += real;
}

}  // namespace engine
