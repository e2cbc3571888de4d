/*
 * Adds an easing chosen by type or keyframe curve, and a completion callback, to the base clock.
 * The first two Reset overloads each fill in what the caller left out and pass on to the one with
 * explicit parameters, which starts the run in SimpleTweener. Every start replaces the curve, the
 * callback and its parameters together, so nothing of the previous run carries over. Completed and
 * ForceComplete set duration_ to 0 before they call Fire, which leaves the callback free to start
 * the next run on the same clock.
 */
#include "ui_toolkit/SimpleTweenerEx.h"

#include <array>
#include <utility>

#include "engine/AnimationCurve.h"

EasingObject::EasingFunction SimpleTweenerEx::FunctionOf(EasingType easingType) {
  // The enum's value is the index, so the order here must follow EasingType: QuadEasingInOut is 4
  // and picks the fifth entry. A value such as -1 or 20 gives null below.
  static constexpr std::array<EasingObject::EasingFunction, 20> kFunctions = {
      &EasingObject::LinearEasing,     &EasingObject::LinearEasingInOut,
      &EasingObject::QuadEasingIn,     &EasingObject::QuadEasingOut,
      &EasingObject::QuadEasingInOut,  &EasingObject::CircEasingIn,
      &EasingObject::CircEasingOut,    &EasingObject::CircEasingInOut,
      &EasingObject::ExpoEasingIn,     &EasingObject::ExpoEasingOut,
      &EasingObject::ExpoEasingInOut,  &EasingObject::ElasticEasingIn,
      &EasingObject::ElasticEasingOut, &EasingObject::ElasticEasingInOut,
      &EasingObject::BackEasingIn,     &EasingObject::BackEasingOut,
      &EasingObject::BackEasingInOut,  &EasingObject::BounceEasingIn,
      &EasingObject::BounceEasingOut,  &EasingObject::BounceEasingInOut,
  };
  auto index = static_cast<int32_t>(easingType);
  if (index < 0 || index >= static_cast<int32_t>(kFunctions.size())) return nullptr;
  return kFunctions[static_cast<size_t>(index)];
}

void SimpleTweenerEx::Reset(float d, EasingType easingType, EasingComplete comp,
                            Params parms) {
  EasingObject::EasingFunction fn = FunctionOf(easingType);
  Reset(d, fn ? EasingObject::EasingPosition(fn) : EasingObject::EasingPosition(), std::move(comp),
        std::move(parms));
}

void SimpleTweenerEx::Reset(float d, EasingObject::EasingPosition fn, EasingComplete comp,
                            Params parms) {
  // Looked up while fn still holds its function; the call at the end moves it away.
  const std::array<float, 2>* defaults = EasingObject::FindDefParam(fn);
  float amplitude = defaults ? (*defaults)[0] : 0.0f;
  float period = defaults ? (*defaults)[1] : 0.0f;
  Reset(d, std::move(fn), amplitude, period, std::move(comp), std::move(parms));
}

void SimpleTweenerEx::Reset(float d, EasingObject::EasingPosition fn, float overshoot_amplitude,
                            float period, EasingComplete comp, Params parms) {
  SimpleTweener::Reset(d, std::move(fn), overshoot_amplitude, period);
  animCurve = nullptr;
  onComplete = std::move(comp);
  onCompleteParms = std::move(parms);
}

void SimpleTweenerEx::Reset(float d, const engine::AnimationCurve* curve, EasingComplete comp,
                            Params parms) {
  // The lambda keeps this, so the clock must stay at its address while the run lasts. It reads
  // animCurve at each evaluation.
  SimpleTweener::Reset(
      d, [this](float s, float e, float t, float dd, float a, float p) {
        return AnimCurveEasing(s, e, t, dd, a, p);
      },
      0.0f, 0.0f);
  animCurve = curve;
  onComplete = std::move(comp);
  onCompleteParms = std::move(parms);
}

void SimpleTweenerEx::Shake(float d, float amplitude, float period, EasingComplete comp,
                            Params parms) {
  SimpleTweener::Shake(d, amplitude, period);
  animCurve = nullptr;
  onComplete = std::move(comp);
  onCompleteParms = std::move(parms);
}

float SimpleTweenerEx::AnimCurveEasing(float, float, float deltaTime, float, float, float) const {
  // Without a curve the fraction is linear: 0.5 s into a 2 s run gives 0.25.
  if (!animCurve) return deltaTime / duration_;
  return animCurve->Evaluate(deltaTime / duration_);
}

void SimpleTweenerEx::Fire() {
  // The callback may reset this clock (and so replace itself): call a copy.
  EasingComplete callback = onComplete;
  // The callback takes its parameters by reference, so they need a copy for the same reason.
  Params parms = onCompleteParms;
  callback(parms);
}

bool SimpleTweenerEx::Completed() {
  // Zeroing the duration makes this test fail at the next reading, so one run fires one callback.
  if (duration_ > 0.0f && elapsed_ > duration_) {
    duration_ = 0.0f;
    if (!onComplete) return true;
    Fire();
  }
  // The callback may have started a new run, so the base is asked again instead of answering true.
  return SimpleTweener::Completed();
}

void SimpleTweenerEx::ForceComplete() {
  duration_ = 0.0f;
  if (onComplete) Fire();
}
