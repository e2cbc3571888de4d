/*
 * Turns elapsed time into an eased fraction and supplies the blends that bound values apply to it.
 * Reset comes first, since it clears the delay, the loop settings and both direction flags. Update
 * then uses up the delay, advances the pass and repeats or ends it. A duration of 0 is the common
 * mark of a stopped clock.
 */
#include "ui_toolkit/SimpleTweener.h"

#include <utility>

void SimpleTweener::Reset(float d, EasingObject::EasingPosition easingfn,
                          float overshoot_amplitude, float period) {
  duration_ = d;
  elapsed_ = 0.0f;
  Reverse = false;
  SwapStartEnd = false;
  // Until the first step past the delay, a bound value therefore reads as its starting end.
  lastLerp_ = 0.0f;
  delay_ = 0.0f;
  tweenCount_ = 1;
  loopType_ = TweenLoopType::Default;
  easing = easingfn ? std::move(easingfn) : EasingObject::EasingPosition(&EasingObject::LinearEasing);
  easing_overshoot_amplitude = overshoot_amplitude;
  easing_period = period;
}

void SimpleTweener::Shake(float d, float amplitude, float period) {
  Reset(d, &EasingObject::ElasticEasingOut, amplitude, period);
  // Set after Reset, which clears it.
  SwapStartEnd = true;
}

void SimpleTweener::LoopType(TweenLoopType type, int32_t count) {
  loopType_ = type;
  tweenCount_ = count < 1 ? std::numeric_limits<int32_t>::max() : count;
}

bool SimpleTweener::Completed() {
  // Update caps elapsed_ at the duration, so only the kEndOfRun mark gets past this test.
  if (duration_ > 0.0f && elapsed_ > duration_) {
    duration_ = 0.0f;
    return true;
  }
  return duration_ == 0.0f;
}

void SimpleTweener::Update(float deltaTime) {
  if (Completed()) return;
  if (delay_ > 0.0f) {
    if (deltaTime < delay_) {
      delay_ -= deltaTime;
      return;
    }
    // The rest of the step counts: with 0.1 of delay left, a step of 0.25 advances the pass by
    // 0.15.
    deltaTime -= delay_;
    delay_ = 0.0f;
  }
  elapsed_ += deltaTime;
  // Time beyond a pass is dropped: at duration 1, a step of 0.3 from 0.9 stops at 1, and a
  // following pass starts at 0, not 0.2.
  if (elapsed_ > duration_) elapsed_ = duration_;
  lastLerp_ = easing(0.0f, 1.0f, Reverse ? duration_ - elapsed_ : elapsed_, duration_,
                     easing_overshoot_amplitude, easing_period);
  if (elapsed_ >= duration_) {
    --tweenCount_;
    if (tweenCount_ == 0) {
      // The fraction was computed above, so the final value stays readable after this mark.
      elapsed_ = kEndOfRun;
    } else {
      elapsed_ = 0.0f;
      if (loopType_ == TweenLoopType::Yoyo) Reverse = !Reverse;
    }
  }
}

int32_t SimpleTweener::IntLerp(int32_t start, int32_t end, float t) {
  // The difference is taken in wrapping 32-bit arithmetic, then scaled as a float and truncated.
  int32_t change = static_cast<int32_t>(static_cast<uint32_t>(end) - static_cast<uint32_t>(start));
  // Truncation is towards zero, so at 0.25 a run from 0 to 10 gives 2 and one from 10 to 0 gives
  // 8.
  int32_t step = static_cast<int32_t>(static_cast<float>(change) * t);
  return static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(step));
}

// Alpha is blended like the other channels. The fraction is not clamped, so a curve that exceeds 1
// carries them past the end colour.
engine::Color SimpleTweener::ColorLerp(engine::Color start, engine::Color end, float t) {
  return {FloatLerp(start.r, end.r, t), FloatLerp(start.g, end.g, t), FloatLerp(start.b, end.b, t),
          FloatLerp(start.a, end.a, t)};
}

engine::Vector2 SimpleTweener::Vector2Lerp(engine::Vector2 start, engine::Vector2 end, float t) {
  return {FloatLerp(start.x, end.x, t), FloatLerp(start.y, end.y, t)};
}

engine::Vector3 SimpleTweener::Vector3Lerp(engine::Vector3 start, engine::Vector3 end, float t) {
  return {FloatLerp(start.x, end.x, t), FloatLerp(start.y, end.y, t), FloatLerp(start.z, end.z, t)};
}
