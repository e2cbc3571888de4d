/*
 * Checks the easing curves as plain functions of start value, end value, time, duration and two
 * shape parameters, together with the lookups that lead to them. A curve is called directly at a
 * chosen time, without a running clock, and its result is compared with a value worked out by
 * hand. Default shape parameters are found by the function itself, and an enumeration maps onto
 * the same functions, so a curve chosen by type also leads to its defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui_toolkit/EasingObject.h"
#include "ui_toolkit/SimpleTweenerEx.h"

namespace {
using E = EasingObject;
using Type = SimpleTweenerEx::EasingType;

// The name only labels failures. The pointer is both what gets called and the key for the default
// parameters.
struct Curve {
  const char* name;
  EasingObject::EasingFunction fn;
};

// Only curves that meet both end values belong here. The exponential ones miss by as much as 2^-10
// and LinearEasingInOut returns to its start, so the midpoint test covers them instead.
const Curve kEndpointCurves[] = {
    {"Linear", &E::LinearEasing},        {"QuadIn", &E::QuadEasingIn},
    {"QuadOut", &E::QuadEasingOut},      {"QuadInOut", &E::QuadEasingInOut},
    {"CircIn", &E::CircEasingIn},        {"CircOut", &E::CircEasingOut},
    {"CircInOut", &E::CircEasingInOut},  {"ElasticIn", &E::ElasticEasingIn},
    {"ElasticOut", &E::ElasticEasingOut}, {"ElasticInOut", &E::ElasticEasingInOut},
    {"BackIn", &E::BackEasingIn},        {"BackOut", &E::BackEasingOut},
    {"BackInOut", &E::BackEasingInOut},  {"BounceIn", &E::BounceEasingIn},
    {"BounceOut", &E::BounceEasingOut},  {"BounceInOut", &E::BounceEasingInOut},
};
}  // namespace

TEST(EasingObject, CurvesStartAndEndOnTheirValuesForAnyDuration) {
  for (const Curve& c : kEndpointCurves) {
    const std::array<float, 2>* def = E::FindDefParam(c.fn);
    // A curve without defaults yields null, and zeros are passed in their place.
    float a = def ? (*def)[0] : 0.0f, p = def ? (*def)[1] : 0.0f;
    for (float d : {0.3f, 1.0f, 2.5f}) {
      SCOPED_TRACE(std::string(c.name) + " d=" + std::to_string(d));
      EXPECT_NEAR(c.fn(3.0f, 7.0f, 0.0f, d, a, p), 3.0f, 1e-4f);
      EXPECT_NEAR(c.fn(3.0f, 7.0f, d, d, a, p), 7.0f, 1e-4f);
      // A change of zero stays put (the elastic ones only without an amplitude).
      EXPECT_NEAR(c.fn(5.0f, 5.0f, d * 0.37f, d, c.fn == &E::ElasticEasingIn ||
                                                          c.fn == &E::ElasticEasingOut ||
                                                          c.fn == &E::ElasticEasingInOut
                                                      ? 0.0f
                                                      : a,
                       p),
                  5.0f, 1e-5f);
    }
  }
}

TEST(EasingObject, MidpointsAndTheSystemsOwnInOut) {
  // The bounce value comes from the arc centred on 1.5 / 2.75: 7.5625 x (0.5 - 1.5 / 2.75)^2 +
  // 0.75 = 0.765625.
  struct Case {
    E::EasingFunction fn;
    float t;
    float expected;
  } cases[] = {
      {&E::LinearEasing, 0.25f, 0.25f},     {&E::QuadEasingIn, 0.5f, 0.25f},
      {&E::QuadEasingOut, 0.5f, 0.75f},     {&E::QuadEasingInOut, 0.25f, 0.125f},
      {&E::QuadEasingInOut, 0.75f, 0.875f}, {&E::CircEasingOut, 0.5f, std::sqrt(0.75f)},
      {&E::BounceEasingOut, 0.5f, 0.765625f},
      {&E::LinearEasingInOut, 0.5f, 1.0f},  {&E::LinearEasingInOut, 0.25f, 0.5f},
      {&E::LinearEasingInOut, 1.0f, 0.0f},  {&E::LinearEasingInOut, 0.0f, 0.0f},
      // The exponential curves have no special cases at their ends.
      {&E::ExpoEasingIn, 0.0f, 1.0f / 1024.0f}, {&E::ExpoEasingOut, 1.0f, 0.9990234f},
      {&E::ExpoEasingInOut, 0.0f, 1.0f / 2048.0f}, {&E::ExpoEasingInOut, 1.0f, 1.0f - 1.0f / 2048.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    // A range of 0 to 1 over duration 1 makes the result the eased fraction itself.
    // QuadEasingInOut at 0.75, for instance, gives 1 - 2 x 0.25^2 = 0.875.
    EXPECT_NEAR(c.fn(0.0f, 1.0f, c.t, 1.0f, 0.0f, 0.0f), c.expected, 1e-6f);
  }
  // The in-out linear curve peaks at half time for every duration.
  EXPECT_NEAR(E::LinearEasingInOut(2.0f, 4.0f, 1.5f, 3.0f, 0, 0), 4.0f, 1e-6f);
}

TEST(EasingObject, BackOvershootsOnlyWithAnOvershoot) {
  float maxOut = -1.0f, minIn = 1.0f, maxOutFlat = -1.0f, minInFlat = 1.0f;
  float peakAt = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    float u = static_cast<float>(i) / 100.0f;
    float out = E::BackEasingOut(0, 1, u, 1, 1.70158f, 0);
    if (out > maxOut) maxOut = out, peakAt = u;
    minIn = std::min(minIn, E::BackEasingIn(0, 1, u, 1, 1.70158f, 0));
    maxOutFlat = std::max(maxOutFlat, E::BackEasingOut(0, 1, u, 1, 0, 0));
    minInFlat = std::min(minInFlat, E::BackEasingIn(0, 1, u, 1, 0, 0));
  }
  // With s = 1.70158 and v = u - 1 the out curve is 1 + (s + 1)v^3 + s v^2. It peaks at v = -2s /
  // (3(s + 1)) = -0.42, which is u = 0.58, with the value 1.1. Samples lie 0.01 apart, so the
  // position is known only roughly.
  EXPECT_NEAR(maxOut, 1.1f, 0.01f);
  EXPECT_NEAR(peakAt, 0.58f, 0.02f);
  EXPECT_NEAR(minIn, -0.1f, 0.01f);
  // With overshoot 0 only the cubic term is left, which stays within 0 and 1; the margin is for
  // float rounding.
  EXPECT_LE(maxOutFlat, 1.0f + 1e-6f);
  EXPECT_GE(minInFlat, -1e-6f);
}

TEST(EasingObject, ElasticAmplitudeAndPhase) {
  // Amplitude 0.1 is below the change 1: amplitude 1, phase p/4 = 0.03. At u = 0.2:
  // 1 + 2^-2 x sin(0.17 x 2pi / 0.12) = 1 + 0.25 x sin(5pi/6 + 2pi) = 1 + 0.25 x 0.5.
  EXPECT_NEAR(E::ElasticEasingOut(0, 1, 0.2f, 1, 0.1f, 0.12f), 1.125f, 1e-5f);
  // Amplitude 2 stays, with phase 0.12 / 2pi x asin(0.5) = 0.01:
  // 1 + 2 x 0.25 x sin(0.19 x 2pi / 0.12) = 1 + 0.5 x sin(7pi/6 + 2pi) = 1 - 0.25.
  EXPECT_NEAR(E::ElasticEasingOut(0, 1, 0.2f, 1, 2.0f, 0.12f), 0.75f, 1e-5f);
  // It overshoots the end on the way.
  float maxOut = 0.0f;
  // The first swing peaks where (u - 0.03) x 2pi / 0.12 = pi / 2, at u = 0.06, with about 1 +
  // 2^-0.6 = 1.66, far above the bound.
  for (int i = 1; i < 100; ++i) maxOut = std::max(maxOut, E::ElasticEasingOut(0, 1, i / 100.0f, 1, 0.1f, 0.12f));
  EXPECT_GT(maxOut, 1.05f);
  // With no amplitude, a zero change oscillates around nothing; with one, it swings.
  EXPECT_NE(E::ElasticEasingOut(5, 5, 0.33f, 1, 1.0f, 0.12f), 5.0f);
}

TEST(EasingObject, BounceIsContinuousAtItsBreakpoints) {
  // At these fractions one arc hands over to the next, and both must give the end value there. At
  // 1 / 2.75 the first gives 7.5625 / 2.75^2 = 1 and the second 0.25 + 0.75 = 1.
  for (float b : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
    SCOPED_TRACE(b);
    // The nearest float below the breakpoint still falls in the earlier arc.
    float before = E::BounceEasingOut(0, 1, std::nextafter(b, 0.0f), 1, 0, 0);
    float at = E::BounceEasingOut(0, 1, b, 1, 0, 0);
    EXPECT_NEAR(before, 1.0f, 1e-4f);
    EXPECT_NEAR(at, 1.0f, 1e-4f);
  }
}

TEST(EasingObject, DefaultParametersAreFoundByFunction) {
  auto* elastic = E::FindDefParam(EasingObject::EasingPosition(&E::ElasticEasingInOut));
  ASSERT_NE(elastic, nullptr);
  EXPECT_FLOAT_EQ((*elastic)[0], 0.1f);
  EXPECT_FLOAT_EQ((*elastic)[1], 0.12f);
  // The type is turned into a function first, so this fails if the enumeration and the parameter
  // table disagree about the function.
  auto* back = E::FindDefParam(SimpleTweenerEx::FunctionOf(Type::BackEasginOut));
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ((*back)[0], 1.70158f);
  EXPECT_EQ(E::FindDefParam(&E::QuadEasingIn), nullptr);
  EXPECT_EQ(E::FindDefParam({}), nullptr);
  EXPECT_EQ(E::DEF_PARAM.size(), 6u);
  // The enumeration maps onto the functions in order; out of range picks none.
  EXPECT_EQ(SimpleTweenerEx::FunctionOf(Type::LinearEasing), &E::LinearEasing);
  EXPECT_EQ(SimpleTweenerEx::FunctionOf(Type::ElasticEasginIn), &E::ElasticEasingIn);
  EXPECT_EQ(SimpleTweenerEx::FunctionOf(Type::BounceEasingInOut), &E::BounceEasingInOut);
  EXPECT_EQ(SimpleTweenerEx::FunctionOf(static_cast<Type>(20)), nullptr);
  EXPECT_EQ(SimpleTweenerEx::FunctionOf(static_cast<Type>(-1)), nullptr);
}
