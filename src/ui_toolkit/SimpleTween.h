/*
 * Couples a clock with one bound value and one callback. Tween and Shake reset the clock first,
 * then set the delay, the binding and the callback, replacing those of the run before. Update
 * steps the clock and then reports the value read through the binding.
 */
#pragma once
// A clock that carries its own value and hands it to a callback after every step (also while the
// delay runs and after the run has finished).
#include <functional>
#include <utility>

#include "ui_toolkit/SimpleTweener.h"

template <class T>
class SimpleTween : public SimpleTweener {
 public:
  using Lerp = typename TweenLerp<T>::Lerp;

  explicit SimpleTween(Lerp fn) : lerpfn(fn) {}
  // The binding refers to this object's own clock, so a copied one would still follow the
  // original.
  SimpleTween(const SimpleTween&) = delete;
  SimpleTween& operator=(const SimpleTween&) = delete;

  void Tween(float delay, float duration, EasingObject::EasingPosition easingfn, T start, T end,
             std::function<void(T)> update) {
    Tween(delay, duration, std::move(easingfn), 0.0f, 0.0f, start, end, std::move(update));
  }
  void Tween(float delay, float duration, EasingObject::EasingPosition easingfn,
             float overshoot_amplitude, float period, T start, T end,
             std::function<void(T)> update) {
    Reset(duration, std::move(easingfn), overshoot_amplitude, period);
    // Has to follow Reset, which clears the delay.
    Delay(delay);
    tweenLerp = CreateTween(start, end, lerpfn);
    onUpdate = std::move(update);
  }
  void Shake(float delay, float duration, T start, T end, std::function<void(T)> update) {
    // Resets the clock and swaps the ends, so the value is read from `end` towards `start`.
    SimpleTweener::Shake(duration, 0.1f, 0.12f);
    Delay(delay);
    tweenLerp = CreateTween(start, end, lerpfn);
    onUpdate = std::move(update);
  }

  const T& Start() const { return tweenLerp.Start(); }
  const T& End() const { return tweenLerp.End(); }
  T Value() const { return tweenLerp.Value(); }

  // After the last pass the clock keeps its last fraction, so the callback goes on receiving the
  // final value.
  void Update(float deltaTime) override {
    SimpleTweener::Update(deltaTime);
    if (onUpdate) onUpdate(Value());
  }

 private:
  Lerp lerpfn;
  TweenLerp<T> tweenLerp;
  std::function<void(T)> onUpdate;
};
