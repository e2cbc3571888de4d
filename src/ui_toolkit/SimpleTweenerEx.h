#pragma once
// The tween clock with a choice of curve by EasingType or by a keyframe curve, and a completion
// callback that fires once per finished run (at the first reading of Completed after the last
// pass) and at every ForceComplete. Kill never calls it.
#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui_toolkit/SimpleTweener.h"

namespace engine {
class AnimationCurve;
}

class SimpleTweenerEx : public SimpleTweener {
 public:
  enum class EasingType : int32_t {
    LinearEasing = 0,
    LinearEasingInOut = 1,
    QuadEasingIn = 2,
    QuadEasingOut = 3,
    QuadEasingInOut = 4,
    CircEasingIn = 5,
    CircEasingOut = 6,
    CircEasingInOut = 7,
    ExpoEasingIn = 8,
    ExpoEasingOut = 9,
    ExpoEasingInOut = 10,
    ElasticEasginIn = 11,
    ElasticEasginOut = 12,
    ElasticEasginInOut = 13,
    BackEasginIn = 14,
    BackEasginOut = 15,
    BackEasginInOut = 16,
    BounceEasingIn = 17,
    BounceEasingOut = 18,
    BounceEasingInOut = 19,
  };
  using Params = std::vector<std::any>;
  using EasingComplete = std::function<void(const Params&)>;

  SimpleTweenerEx() = default;
  // A clock is owned by one object; a copy starts idle (the callback would point at the original).
  SimpleTweenerEx(const SimpleTweenerEx&) : SimpleTweener() {}
  SimpleTweenerEx& operator=(const SimpleTweenerEx&) = delete;

  // The function of an easing type; none for a value outside the enumeration.
  static EasingObject::EasingFunction FunctionOf(EasingType easingType);

  // By type: the curve's default parameters from EasingObject::DEF_PARAM.
  void Reset(float d, EasingType easingType, EasingComplete comp, Params onCompleteParms = {});
  // By function: its default parameters, or 0 and 0 when it has none.
  void Reset(float d, EasingObject::EasingPosition fn, EasingComplete comp,
             Params onCompleteParms = {});
  void Reset(float d, EasingObject::EasingPosition fn, float overshoot_amplitude, float period,
             EasingComplete comp, Params onCompleteParms = {});
  // By keyframe curve: the curve's value at elapsed / duration is the eased fraction. The curve
  // must outlive the run (its owner keeps it).
  void Reset(float d, const engine::AnimationCurve* curve, EasingComplete comp,
             Params onCompleteParms = {});
  void Shake(float d, float amplitude, float period, EasingComplete comp, Params onCompleteParms = {});

  bool Completed() override;
  void ForceComplete() override;

 private:
  float AnimCurveEasing(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                        float period) const;
  void Fire();

  EasingComplete onComplete;
  Params onCompleteParms;
  const engine::AnimationCurve* animCurve = nullptr;
};
