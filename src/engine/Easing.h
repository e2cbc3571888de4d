#pragma once
// Ease curves of the tween library: each maps a linear fraction t in 0..1 to an eased fraction
// (0 at 0 and 1 at 1; back and elastic curves leave 0..1 on the way).
namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The tween library's default.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

class Easing {
 public:
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
