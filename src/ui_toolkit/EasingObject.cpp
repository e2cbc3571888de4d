/*
 * Most curves divide the elapsed time by the duration, shape that fraction and scale it by the
 * change e - s, so d must not be zero. The in-out forms work on h, which runs from 0 to 2, and
 * switch formula at 1. The elastic curves share ElasticShape, and the other bounce curves are
 * built from BounceEasingOut.
 */
#include "ui_toolkit/EasingObject.h"

#include <cmath>

// Keyed by function address. The back curves read only the first number, so their second is a
// filler.
const std::unordered_map<EasingObject::EasingFunction, std::array<float, 2>>
    EasingObject::DEF_PARAM = {
        {&EasingObject::ElasticEasingIn, {0.1f, 0.12f}},
        {&EasingObject::ElasticEasingOut, {0.1f, 0.12f}},
        {&EasingObject::ElasticEasingInOut, {0.1f, 0.12f}},
        {&EasingObject::BackEasingIn, {1.70158f, 0.0f}},
        {&EasingObject::BackEasingOut, {1.70158f, 0.0f}},
        {&EasingObject::BackEasingInOut, {1.70158f, 0.0f}},
};

const std::array<float, 2>* EasingObject::FindDefParam(const EasingPosition& fn) {
  if (!fn) return nullptr;
  // target gives null unless the std::function holds exactly this pointer type, so a lambda or
  // bound call has no defaults.
  const EasingFunction* plain = fn.target<EasingFunction>();
  if (!plain) return nullptr;
  auto it = DEF_PARAM.find(*plain);
  return it == DEF_PARAM.end() ? nullptr : &it->second;
}

float EasingObject::LinearEasing(float s, float e, float t, float d, float, float) {
  return s + (e - s) * t / d;
}

// Rises to e at half time and returns to s: at t = 0.75 d, h is 1.5 and the result is s + 0.5 c.
float EasingObject::LinearEasingInOut(float s, float e, float t, float d, float, float) {
  float c = e - s;
  float h = t / (d * 0.5f);
  return h < 1.0f ? s + c * h : s + c * (2.0f - h);
}

float EasingObject::QuadEasingIn(float s, float e, float t, float d, float, float) {
  float u = t / d;
  return s + (e - s) * u * u;
}

float EasingObject::QuadEasingOut(float s, float e, float t, float d, float, float) {
  float u = t / d;
  return s - (e - s) * u * (u - 2.0f);
}

float EasingObject::QuadEasingInOut(float s, float e, float t, float d, float, float) {
  float c = e - s;
  float h = t / (d * 0.5f);
  if (h < 1.0f) return s + c / 2.0f * h * h;
  float w = h - 1.0f;
  // At h = 1, w is 0 and this gives s + c / 2, where the first half ends.
  return s - c / 2.0f * (w * (w - 2.0f) - 1.0f);
}

// Past t = d the root's argument turns negative and the result is NaN.
float EasingObject::CircEasingIn(float s, float e, float t, float d, float, float) {
  float u = t / d;
  return s - (e - s) * (std::sqrt(1.0f - u * u) - 1.0f);
}

float EasingObject::CircEasingOut(float s, float e, float t, float d, float, float) {
  float v = t / d - 1.0f;
  return s + (e - s) * std::sqrt(1.0f - v * v);
}

float EasingObject::CircEasingInOut(float s, float e, float t, float d, float, float) {
  float c = e - s;
  float h = t / (d * 0.5f);
  if (h < 1.0f) return s - c / 2.0f * (std::sqrt(1.0f - h * h) - 1.0f);
  float w = h - 2.0f;
  return s + c / 2.0f * (std::sqrt(1.0f - w * w) + 1.0f);
}

float EasingObject::ExpoEasingIn(float s, float e, float t, float d, float, float) {
  // At t = 0 the factor is 2^-10, so the curve starts about a thousandth of the change away from
  // s; ExpoEasingOut ends that far from e.
  return s + (e - s) * std::exp2(10.0f * (t / d - 1.0f));
}

float EasingObject::ExpoEasingOut(float s, float e, float t, float d, float, float) {
  return s + (e - s) * (1.0f - std::exp2(-10.0f * t / d));
}

float EasingObject::ExpoEasingInOut(float s, float e, float t, float d, float, float) {
  float c = e - s;
  float h = t / (d * 0.5f);
  if (h < 1.0f) return s + c / 2.0f * std::exp2(10.0f * (h - 1.0f));
  return s + c / 2.0f * (2.0f - std::exp2(-10.0f * (h - 1.0f)));
}

// asin needs |c| <= a, so a zero or too small amplitude is replaced by c, with a quarter period as
// phase. For c = 1, a = 0.1 and p = 0.12 become a = 1 and sigma = 0.03; a = 2 stays and gives
// sigma = p / 12.
void EasingObject::ElasticShape(float c, float& a, float p, float& sigma) {
  if (a == 0.0f || (c > 0.0f && a < c) || (c < 0.0f && a < -c)) {
    a = c;
    sigma = p / 4.0f;
  } else {
    sigma = p / TWO_PI * std::asin(c / a);
  }
}

float EasingObject::ElasticEasingIn(float s, float e, float t, float d, float a, float p) {
  // The decayed wave is not exactly zero at the far end, so both ends are returned directly.
  if (t == 0.0f) return s;
  float u = t / d;
  if (u == 1.0f) return e;
  // A zero period would divide by zero below; it selects 0.3 of the duration instead.
  if (p == 0.0f) p = d * 0.3f;
  float c = e - s;
  float sigma = 0.0f;
  ElasticShape(c, a, p, sigma);
  float v = u - 1.0f;
  // At v = 0 the sine term equals -c / a, which makes the result exactly e; sigma is chosen for
  // that.
  return s - a * std::exp2(10.0f * v) * std::sin((v * d - sigma) * TWO_PI / p);
}

float EasingObject::ElasticEasingOut(float s, float e, float t, float d, float a, float p) {
  if (t == 0.0f) return s;
  float u = t / d;
  if (u == 1.0f) return e;
  if (p == 0.0f) p = d * 0.3f;
  float c = e - s;
  float sigma = 0.0f;
  ElasticShape(c, a, p, sigma);
  return e + a * std::exp2(-10.0f * u) * std::sin((u * d - sigma) * TWO_PI / p);
}

float EasingObject::ElasticEasingInOut(float s, float e, float t, float d, float a, float p) {
  if (t == 0.0f) return s;
  float h = t / (d * 0.5f);
  if (h == 2.0f) return e;
  if (p == 0.0f) p = d * 0.45f;
  float c = e - s;
  float sigma = 0.0f;
  ElasticShape(c, a, p, sigma);
  float v = h - 1.0f;
  float wave = std::sin((v * d - sigma) * TWO_PI / p);
  if (h < 1.0f) return s - 0.5f * a * std::exp2(10.0f * v) * wave;
  return e + 0.5f * a * std::exp2(-10.0f * v) * wave;
}

float EasingObject::BackEasingIn(float s, float e, float t, float d, float k, float) {
  float u = t / d;
  // The bracket is negative while u < k / (k + 1), which pulls the value behind s: k = 1.70158 at
  // u = 0.5 gives about -0.088 of the change.
  return s + (e - s) * u * u * ((k + 1.0f) * u - k);
}

float EasingObject::BackEasingOut(float s, float e, float t, float d, float k, float) {
  float v = t / d - 1.0f;
  return s + (e - s) * (v * v * ((k + 1.0f) * v + k) + 1.0f);
}

float EasingObject::BackEasingInOut(float s, float e, float t, float d, float k, float) {
  float c = e - s;
  // Each half covers only half the change, so k is raised to keep the overshoot visible: 1.70158
  // becomes about 2.595.
  float k2 = k * 1.525f;
  float h = t / (d * 0.5f);
  if (h < 1.0f) return s + c / 2.0f * h * h * ((k2 + 1.0f) * h - k2);
  float w = h - 2.0f;
  return s + c / 2.0f * (w * w * ((k2 + 1.0f) * w + k2) + 2.0f);
}

float EasingObject::BounceEasingOut(float s, float e, float t, float d, float, float) {
  float c = e - s;
  float u = t / d;
  // 7.5625 is 2.75 squared, so this arc reaches e exactly at u = 1 / 2.75. The later arcs dip to
  // 0.75, 0.9375 and 0.984375 of the change and meet at e.
  if (u < 1.0f / 2.75f) return s + c * 7.5625f * u * u;
  if (u < 2.0f / 2.75f) {
    float v = u - 1.5f / 2.75f;
    return s + c * (7.5625f * v * v + 0.75f);
  }
  if (u < 2.5f / 2.75f) {
    float v = u - 2.25f / 2.75f;
    return s + c * (7.5625f * v * v + 0.9375f);
  }
  float v = u - 2.625f / 2.75f;
  return s + c * (7.5625f * v * v + 0.984375f);
}

float EasingObject::BounceEasingIn(float s, float e, float t, float d, float a, float p) {
  float c = e - s;
  // BounceEasingOut run backwards in time and subtracted from the full change.
  return s + c - BounceEasingOut(0.0f, c, d - t, d, a, p);
}

float EasingObject::BounceEasingInOut(float s, float e, float t, float d, float a, float p) {
  float c = e - s;
  // Each half plays a whole bounce at double speed and half height, and they meet at s + c / 2.
  if (t < d * 0.5f) return s + BounceEasingIn(0.0f, c, 2.0f * t, d, a, p) * 0.5f;
  return s + c * 0.5f + BounceEasingOut(0.0f, c, 2.0f * t - d, d, a, p) * 0.5f;
}
