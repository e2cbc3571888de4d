#pragma once
// The tween clock: its owner advances it by a time step each frame; it turns the time elapsed into
// an eased fraction (LastLerp) with a delay, repeated passes, back-and-forth passes and a
// completion test. It knows nothing about what is animated and has no timer of its own.
//
// A new clock (or one reset with duration 0) counts as finished and its step does nothing.
// Completed is read-and-update: after the last pass `elapsed` holds the largest float until the
// next reading of Completed, which ends the run (duration 0).
#include <cstdint>
#include <limits>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "ui_toolkit/EasingObject.h"
#include "ui_toolkit/TweenLerp.h"

class SimpleTweener {
 public:
  enum class TweenLoopType : int32_t { Default = 0, Yoyo = 1 };

  SimpleTweener() = default;
  virtual ~SimpleTweener() = default;

  // Runs backwards (the curve is read at duration - elapsed).
  bool Reverse = false;
  // Bound values run from their end to their start.
  bool SwapStartEnd = false;

  float duration() const { return duration_; }
  float elapsed() const { return elapsed_; }
  float LastLerp() const { return lastLerp_; }
  float delay() const { return delay_; }
  int32_t tweenCount() const { return tweenCount_; }
  TweenLoopType loopType() const { return loopType_; }

  // Starts a new run of one pass of `d` seconds; no curve means linear. The curve parameters are
  // taken as given.
  void Reset(float d, EasingObject::EasingPosition easingfn = {}, float overshoot_amplitude = 0.0f,
             float period = 0.0f);
  // A bound value jumps to its end and settles on its start with a decaying oscillation.
  void Shake(float d, float amplitude, float period);
  // Call after Reset: `count` passes, or 2147483647 when count is below 1.
  void LoopType(TweenLoopType type, int32_t count);
  // Call after Reset.
  void Delay(float delay) { delay_ = delay; }

  float Normalized() const { return duration_ == 0.0f ? 1.0f : elapsed_ / duration_; }
  bool Playing() const { return duration_ > 0.0f; }
  virtual bool Completed();
  // Stops without any completion callback.
  void Kill() { duration_ = 0.0f; }
  virtual void Update(float deltaTime);
  virtual void ForceComplete() { duration_ = 0.0f; }

  static float FloatLerp(float start, float end, float t) { return start + (end - start) * t; }
  static int32_t IntLerp(int32_t start, int32_t end, float t);
  static engine::Color ColorLerp(engine::Color start, engine::Color end, float t);
  static engine::Vector2 Vector2Lerp(engine::Vector2 start, engine::Vector2 end, float t);
  static engine::Vector3 Vector3Lerp(engine::Vector3 start, engine::Vector3 end, float t);

  TweenLerp<float> CreateTween(float start, float end) const { return {start, end, &FloatLerp, this}; }
  TweenLerp<int32_t> CreateTween(int32_t start, int32_t end) const { return {start, end, &IntLerp, this}; }
  TweenLerp<engine::Color> CreateTween(engine::Color start, engine::Color end) const {
    return {start, end, &ColorLerp, this};
  }
  TweenLerp<engine::Vector2> CreateTween(engine::Vector2 start, engine::Vector2 end) const {
    return {start, end, &Vector2Lerp, this};
  }
  TweenLerp<engine::Vector3> CreateTween(engine::Vector3 start, engine::Vector3 end) const {
    return {start, end, &Vector3Lerp, this};
  }
  template <class T>
  TweenLerp<T> CreateTween(T start, T end, typename TweenLerp<T>::Lerp lerpfn) const {
    return {start, end, lerpfn, this};
  }

 protected:
  static constexpr float kEndOfRun = std::numeric_limits<float>::max();

  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  float lastLerp_ = 0.0f;
  float delay_ = 0.0f;
  int32_t tweenCount_ = 1;
  TweenLoopType loopType_ = TweenLoopType::Default;
  EasingObject::EasingPosition easing;
  float easing_overshoot_amplitude = 0.0f;
  float easing_period = 0.0f;
};

template <class T>
T TweenLerp<T>::Value() const {
  if (!tweener || !lerp) return start;
  return tweener->SwapStartEnd ? lerp(end, start, tweener->LastLerp())
                               : lerp(start, end, tweener->LastLerp());
}
