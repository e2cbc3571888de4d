#pragma once
// The easing curves of the widget kit's tween engine. Each maps the time elapsed in a pass to a
// value between a start value `s` and an end value `e` (the end, not the change). The clock calls
// them with s 0 and e 1 and uses the result as the eased fraction. Pure and stateless.
#include <array>
#include <functional>
#include <unordered_map>

class EasingObject {
 public:
  // A plain easing function.
  using EasingFunction = float (*)(float s, float e, float deltaTime, float duration,
                                   float overshoot_amplitude, float period);
  // What a clock stores and calls: a plain function or one bound to an object.
  using EasingPosition = std::function<float(float s, float e, float deltaTime, float duration,
                                             float overshoot_amplitude, float period)>;

  // Default (overshoot_amplitude, period) of the elastic and back curves.
  static const std::unordered_map<EasingFunction, std::array<float, 2>> DEF_PARAM;
  // The defaults of `fn`, or nullptr when it has none (also for a bound function).
  static const std::array<float, 2>* FindDefParam(const EasingPosition& fn);

  static float LinearEasing(float s, float e, float t, float d, float a, float p);
  static float LinearEasingInOut(float s, float e, float t, float d, float a, float p);
  static float QuadEasingIn(float s, float e, float t, float d, float a, float p);
  static float QuadEasingOut(float s, float e, float t, float d, float a, float p);
  static float QuadEasingInOut(float s, float e, float t, float d, float a, float p);
  static float CircEasingIn(float s, float e, float t, float d, float a, float p);
  static float CircEasingOut(float s, float e, float t, float d, float a, float p);
  static float CircEasingInOut(float s, float e, float t, float d, float a, float p);
  static float ExpoEasingIn(float s, float e, float t, float d, float a, float p);
  static float ExpoEasingOut(float s, float e, float t, float d, float a, float p);
  static float ExpoEasingInOut(float s, float e, float t, float d, float a, float p);
  static float ElasticEasingIn(float s, float e, float t, float d, float a, float p);
  static float ElasticEasingOut(float s, float e, float t, float d, float a, float p);
  static float ElasticEasingInOut(float s, float e, float t, float d, float a, float p);
  static float BackEasingIn(float s, float e, float t, float d, float a, float p);
  static float BackEasingOut(float s, float e, float t, float d, float a, float p);
  static float BackEasingInOut(float s, float e, float t, float d, float a, float p);
  static float BounceEasingIn(float s, float e, float t, float d, float a, float p);
  static float BounceEasingOut(float s, float e, float t, float d, float a, float p);
  static float BounceEasingInOut(float s, float e, float t, float d, float a, float p);

 private:
  static constexpr float TWO_PI = 6.2831855f;
  // Amplitude and phase of the elastic curves for a change `c`.
  static void ElasticShape(float c, float& a, float p, float& sigma);
};
