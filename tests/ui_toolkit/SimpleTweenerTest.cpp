/*
 * Exercises the clock behind the tweens without an engine. Reset starts a run, Update moves it on
 * and stores the eased fraction, and values made by CreateTween read that fraction whenever they
 * are asked. Completion is noticed by reading: Completed calls the callback, not the Update that
 * ended the last pass. The rest covers delays, loop types, shaking, unclamped interpolation, and a
 * wrapper that passes the value to a callback at every step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/AnimationCurve.h"
#include "ui_toolkit/SimpleTween.h"
#include "ui_toolkit/SimpleTweenerEx.h"

using Loop = SimpleTweener::TweenLoopType;

TEST(SimpleTweener, NewClockIsFinishedAndShowsTheStart) {
  SimpleTweenerEx clock;
  // The value stays tied to the clock and is worked out on reading, so one made before any run
  // shows its start.
  TweenLerp<float> v = clock.CreateTween(2.0f, 8.0f);
  EXPECT_TRUE(clock.Completed());
  clock.Update(0.5f);
  EXPECT_FLOAT_EQ(clock.LastLerp(), 0.0f);
  EXPECT_FLOAT_EQ(v.Value(), 2.0f);
  EXPECT_FLOAT_EQ(TweenLerp<float>().Value(), 0.0f);
}

TEST(SimpleTweener, OnePassClampsAndCompletesOnceAtTheReading) {
  SimpleTweenerEx clock;
  int fired = 0;
  clock.Reset(1.0f, SimpleTweenerEx::EasingType::LinearEasing, [&](const auto&) { ++fired; });
  std::vector<float> lerps;
  for (int i = 0; i < 3; ++i) {
    clock.Update(0.4f);
    lerps.push_back(clock.LastLerp());
  }
  EXPECT_NEAR(lerps[0], 0.4f, 1e-6f);
  EXPECT_NEAR(lerps[1], 0.8f, 1e-6f);
  // 3 x 0.4 = 1.2 runs past the end, and the fraction is held at 1.
  EXPECT_FLOAT_EQ(lerps[2], 1.0f);
  // The largest float marks a finished run in place of a real time.
  EXPECT_EQ(clock.elapsed(), std::numeric_limits<float>::max());
  EXPECT_EQ(fired, 0);  // fires at the next reading, not in the step that ended the pass
  // This call fires the callback. The next one finds it already used and only reports the state.
  EXPECT_TRUE(clock.Completed());
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(clock.Completed());
  clock.Update(0.4f);
  EXPECT_EQ(fired, 1);
  EXPECT_FLOAT_EQ(clock.duration(), 0.0f);
}

TEST(SimpleTweener, DelayIsWaitedOutThenTheRestCounts) {
  SimpleTweener clock;
  clock.Reset(1.0f);
  clock.Delay(0.5f);
  clock.Update(0.3f);
  EXPECT_NEAR(clock.delay(), 0.2f, 1e-6f);
  EXPECT_FLOAT_EQ(clock.LastLerp(), 0.0f);
  clock.Update(0.3f);
  // Of the second 0.3 the delay takes its remaining 0.2, and 0.1 goes to the run.
  EXPECT_NEAR(clock.elapsed(), 0.1f, 1e-6f);
  EXPECT_NEAR(clock.LastLerp(), 0.1f, 1e-6f);
}

TEST(SimpleTweener, YoyoRetracesAndDefaultRestartsWithoutCarry) {
  SimpleTweener yoyo;
  yoyo.Reset(1.0f, &EasingObject::QuadEasingIn);
  yoyo.LoopType(Loop::Yoyo, 2);
  yoyo.Update(0.25f);
  float forward = yoyo.LastLerp();
  EXPECT_NEAR(forward, 0.0625f, 1e-6f);
  yoyo.Update(0.75f);
  EXPECT_FLOAT_EQ(yoyo.LastLerp(), 1.0f);
  EXPECT_TRUE(yoyo.Reverse);
  yoyo.Update(0.75f);  // mirrored: read at 0.25
  // The way back mirrors the time, not the value: 0.75 into the pass reads the curve at 0.25,
  // giving 0.0625. Taking 1 minus the curve would give 0.4375.
  EXPECT_NEAR(yoyo.LastLerp(), forward, 1e-6f);
  yoyo.Update(0.25f);
  EXPECT_FLOAT_EQ(yoyo.LastLerp(), 0.0f);
  EXPECT_TRUE(yoyo.Completed());
  EXPECT_TRUE(yoyo.Reverse);  // kept until the next reset

  SimpleTweener loop;
  loop.Reset(1.0f);
  loop.LoopType(Loop::Default, 3);
  loop.Update(0.5f);
  loop.Update(0.7f);  // ends the pass at 1.0; the 0.2 beyond is dropped
  EXPECT_FLOAT_EQ(loop.LastLerp(), 1.0f);
  EXPECT_FLOAT_EQ(loop.elapsed(), 0.0f);
  loop.Update(0.5f);
  // 0.5 and not 0.7, because the overshoot of the last pass was not carried over.
  EXPECT_NEAR(loop.LastLerp(), 0.5f, 1e-6f);
  EXPECT_FALSE(loop.Reverse);
  loop.Update(0.5f);
  // The third and last pass is done in a single step.
  loop.Update(1.0f);
  EXPECT_TRUE(loop.Completed());

  // A count of zero or less is stored as the largest int, which makes the loop practically
  // endless.
  for (int count : {0, -3}) {
    SimpleTweener endless;
    endless.Reset(1.0f);
    endless.LoopType(Loop::Default, count);
    EXPECT_EQ(endless.tweenCount(), std::numeric_limits<int32_t>::max());
  }
}

TEST(SimpleTweener, ShakeJumpsToTheEndAndSettlesOnTheStart) {
  SimpleTweener clock;
  clock.Shake(1.0f, 0.1f, 0.12f);
  TweenLerp<float> v = clock.CreateTween(0.0f, 10.0f);
  EXPECT_FLOAT_EQ(v.Value(), 10.0f);
  float lowest = 10.0f;
  // 60 x 0.02 = 1.2 s outlasts the 1 s shake, so the last value read is the settled one.
  for (int i = 0; i < 60; ++i) {
    clock.Update(0.02f);
    lowest = std::min(lowest, v.Value());
  }
  // The swing passes beyond the start value, not just down to it.
  EXPECT_LT(lowest, 0.0f);
  EXPECT_FLOAT_EQ(v.Value(), 0.0f);
}

TEST(SimpleTweener, LerpsDoNotClamp) {
  EXPECT_EQ(SimpleTweener::IntLerp(0, 10, 0.99f), 9);
  // The change is cut toward zero before it is added: 10 + int(-5.5) = 5, where cutting the sum
  // 4.5 would give 4.
  EXPECT_EQ(SimpleTweener::IntLerp(10, 0, 0.55f), 5);
  EXPECT_EQ(SimpleTweener::IntLerp(0, 10, -0.05f), 0);
  EXPECT_FLOAT_EQ(SimpleTweener::FloatLerp(0.0f, 10.0f, 1.1f), 11.0f);
  engine::Color c = SimpleTweener::ColorLerp({0, 0, 0, 0}, {1, 0.5f, 0, 1}, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  // Fractions outside 0 to 1 extrapolate, here 6 x -0.5 = -3. Back and elastic curves need this to
  // overshoot.
  engine::Vector3 p = SimpleTweener::Vector3Lerp({0, 0, 0}, {2, 4, 6}, -0.5f);
  EXPECT_FLOAT_EQ(p.z, -3.0f);
}

TEST(SimpleTweenerEx, ForceCompleteAlwaysFiresKillNever) {
  SimpleTweenerEx clock;
  int fired = 0;
  clock.Reset(1.0f, SimpleTweenerEx::EasingType::QuadEasingOut, [&](const auto&) { ++fired; });
  // Ends the run and drops its completion, so the reading below reports finished without calling
  // back.
  clock.Kill();
  EXPECT_TRUE(clock.Completed());
  EXPECT_EQ(fired, 0);
  clock.Reset(1.0f, SimpleTweenerEx::EasingType::QuadEasingOut, [&](const auto&) { ++fired; });
  clock.ForceComplete();
  // Calls the callback again even though the run is already over, unlike Completed.
  clock.ForceComplete();
  EXPECT_EQ(fired, 2);
  // Duration 0: finished at once, never fires through Completed.
  clock.Reset(0.0f, SimpleTweenerEx::EasingType::LinearEasing, [&](const auto&) { ++fired; });
  clock.Update(0.5f);
  EXPECT_TRUE(clock.Completed());
  EXPECT_FLOAT_EQ(clock.LastLerp(), 0.0f);
  EXPECT_EQ(fired, 2);
}

TEST(SimpleTweenerEx, CallbackThatRestartsItsClockRunsASecondTime) {
  SimpleTweenerEx clock;
  int fired = 0;
  // The type is spelled out because the lambda captures its own variable by reference, which auto
  // would not allow. That variable has to outlive the calls.
  SimpleTweenerEx::EasingComplete again = [&](const SimpleTweenerEx::Params&) {
    // Restarts on the first call only; otherwise each completion would begin another run.
    if (++fired == 1) clock.Reset(1.0f, SimpleTweenerEx::EasingType::LinearEasing, again);
  };
  clock.Reset(1.0f, SimpleTweenerEx::EasingType::LinearEasing, again);
  clock.Update(1.0f);
  // The first run is over, but its callback restarts the clock inside this call, so the answer is
  // about the new run.
  EXPECT_FALSE(clock.Completed());
  EXPECT_EQ(fired, 1);
  clock.Update(0.5f);
  EXPECT_NEAR(clock.LastLerp(), 0.5f, 1e-6f);
  clock.Update(0.5f);
  EXPECT_TRUE(clock.Completed());
  EXPECT_EQ(fired, 2);
}

TEST(SimpleTweenerEx, ResetPicksCurvesAndDefaults) {
  SimpleTweenerEx clock;
  // Back by type: its default overshoot applies, so the value dips below 0 early on.
  clock.Reset(1.0f, SimpleTweenerEx::EasingType::BackEasginIn, nullptr);
  clock.Update(0.3f);
  // With 1.70158 the curve gives 0.3^2 x (2.70158 x 0.3 - 1.70158), about -0.08. With no overshoot
  // it would be positive.
  EXPECT_LT(clock.LastLerp(), 0.0f);
  // An easing type outside the enumeration runs linearly.
  clock.Reset(1.0f, static_cast<SimpleTweenerEx::EasingType>(42), nullptr);
  clock.Update(0.3f);
  EXPECT_NEAR(clock.LastLerp(), 0.3f, 1e-6f);
  // A keyframe curve gives the eased fraction itself.
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
  clock.Reset(2.0f, &curve, nullptr);
  clock.Update(1.0f);
  // 1 of 2 s is the fraction 0.5, which the curve from 0 to 2 turns into 1.0.
  EXPECT_NEAR(clock.LastLerp(), 1.0f, 1e-5f);
  // A plain clock takes the parameters it is given: a back curve with 0 does not overshoot.
  SimpleTweener plain;
  plain.Reset(1.0f, &EasingObject::BackEasingIn, 0.0f, 0.0f);
  plain.Update(0.3f);
  EXPECT_NEAR(plain.LastLerp(), 0.027f, 1e-6f);  // u^3
}

TEST(SimpleTween, CallsBackWithTheValueEveryStep) {
  SimpleTween<float> tween(&SimpleTweener::FloatLerp);
  std::vector<float> seen;
  // The first argument is the delay, the second the duration.
  tween.Tween(0.5f, 1.0f, &EasingObject::LinearEasing, 10.0f, 20.0f,
              [&](float v) { seen.push_back(v); });
  tween.Update(0.25f);  // in the delay
  // The first 0.25 finishes the delay and 0.5 goes to the run, so the value is 15.
  tween.Update(0.75f);
  tween.Update(0.75f);
  tween.Update(0.1f);  // finished: still called
  // Four updates give four calls, so Tween itself does not call back. The ASSERT guards the
  // indexing below.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(seen[0], 10.0f);
  EXPECT_NEAR(seen[1], 15.0f, 1e-5f);
  EXPECT_FLOAT_EQ(seen[2], 20.0f);
  EXPECT_FLOAT_EQ(seen[3], 20.0f);
}
