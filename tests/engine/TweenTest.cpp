/*
 * Advances tweens by fixed frame steps and checks the value reached, how often completion is
 * called and whether the tween is still alive; easing functions and keyed curves are then
 * evaluated directly at known points. Tweens are made on a node, a component or the address of a
 * plain variable, and change their target as the host steps. Steps of 0.25 and 0.5 are exact in
 * binary, so their sums reach a duration without rounding.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/AnimationCurve.h"
#include "engine/Easing.h"
#include "engine/HeadlessHost.h"

using namespace engine;

namespace {
// The test framework builds a new fixture for each test, so no tween carries over. The references
// are bound after host, which must stay the first member.
struct TweenFixture : ::testing::Test {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  TweenLibrary& tweens = engine.Tweens();
  Node* node = nullptr;
  void SetUp() override {
    engine.RegisterScene(0, [](Scene&) {});
    host.Start(0);
    node = engine.CreateNode("N");
  }
};
}  // namespace

TEST_F(TweenFixture, RunsOnTheDefaultEaseAndCompletesOnce) {
  int completed = 0;
  tweens.MoveLocalXTo(node, 10.0f, 1.0f).OnComplete([&] { ++completed; });
  host.Step(0.25);  // made between frames: counts from this frame
  host.Step(0.25);
  // Half-way, OutQuad gives 1 - 0.5 * 0.5 = 0.75, so x is 7.5. The literal below also catches an
  // error in Evaluate itself.
  EXPECT_NEAR(node->localPosition.x, 10.0f * Easing::Evaluate(Ease::OutQuad, 0.5f), 1e-4);
  EXPECT_NEAR(node->localPosition.x, 7.5f, 1e-4);
  host.Step(0.25);
  host.Step(0.25);
  EXPECT_FLOAT_EQ(node->localPosition.x, 10.0f);
  EXPECT_EQ(completed, 1);
  host.Step(0.25);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tweens.IsTweening(node));
}

TEST_F(TweenFixture, DelayAndTimeModes) {
  engine.GetClock().SetTimeScale(0.0f);
  float scaled = 0.0f, real = 0.0f;
  // The variable's address serves as the tween's key, so the two values are told apart. The
  // setters capture by reference, so the variables must outlive their tweens.
  tweens.ValueTo(TweenTarget::Key(&scaled), 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; })
      .SetEase(Ease::Linear);
  tweens.ValueTo(TweenTarget::Key(&real), 0.0f, 1.0f, 0.5f, [&](float v) { real = v; })
      .SetEase(Ease::Linear)
      .SetTimeMode(TimeMode::Real)
      .SetDelay(0.25f);
  host.Step(0.25);  // the delay
  host.Step(0.25);
  // The first step used up the real tween's delay of 0.25; the second covers half of its 0.5 s.
  EXPECT_FLOAT_EQ(scaled, 0.0f);  // frozen game time
  EXPECT_NEAR(real, 0.5f, 1e-5);
  host.Step(0.25);
  EXPECT_FLOAT_EQ(real, 1.0f);
}

TEST_F(TweenFixture, KillWithAndWithoutCompletion) {
  int done = 0;
  tweens.ScaleTo(node, Vector3(2, 2, 2), 1.0f).OnComplete([&] { ++done; });
  tweens.MoveLocalTo(node, Vector3(5, 5, 0), 1.0f).OnComplete([&] { ++done; });
  host.Step(0.5);
  Vector3 midScale = node->localScale;
  EXPECT_EQ(tweens.Kill(node), 2);
  host.Step(0.5);
  EXPECT_EQ(node->localScale, midScale);  // stopped where it was
  EXPECT_EQ(done, 0);

  // Completing jumps to the end and runs the callback; a callback may chain a new tween.
  tweens.MoveLocalTo(node, Vector3(1, 2, 3), 1.0f).OnComplete([&] {
    ++done;
    tweens.MoveLocalXTo(node, 9.0f, 1.0f);
  });
  host.Step(0.1);
  // The count is 1 because the tween chained by the callback is neither counted nor killed by this
  // call.
  EXPECT_EQ(tweens.Kill(node, true), 1);
  EXPECT_EQ(node->localPosition, Vector3(1, 2, 3));
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(tweens.IsTweening(node));  // the chained one

  // Killing by handle.
  tweens.KillAll();
  Tween t = tweens.ScaleTo(node, Vector3::One(), 1.0f);
  EXPECT_TRUE(t.IsAlive());
  t.Kill();
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenFixture, InactiveTargetsKeepRunningAndDestroyedOnesAreDropped) {
  node->SetActive(false);
  int done = 0;
  tweens.MoveLocalXTo(node, 4.0f, 0.5f).OnComplete([&] { ++done; });
  host.RunFrames(3, 0.25);
  EXPECT_FLOAT_EQ(node->localPosition.x, 4.0f);
  EXPECT_EQ(done, 1);

  // A colour tween through a getter/setter pair of a component; its node goes mid-way.
  struct Tint : Component {
    Color color = Color::White();
  };
  Node* other = engine.CreateNode("Other");
  Tint* tint = other->AddComponent<Tint>();
  // Both lambdas hold a raw pointer to the component. Passing tint as the target ties the tween to
  // its life: once the node is destroyed the setter must not run again.
  tweens.ColorTo(tint, [tint] { return tint->color; }, [tint](const Color& c) { tint->color = c; },
                 Color::Clear(), 1.0f)
      .OnComplete([&] { ++done; });
  host.Step(0.25);
  host.Step(0.25);
  EXPECT_LT(tint->color.a, 1.0f);
  engine.DestroyImmediate(other);
  EXPECT_NO_FATAL_FAILURE(host.RunFrames(8, 0.25));
  // Two seconds exceed what was left of the tween, yet done stays at 1: a dropped tween does not
  // complete.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
  // Relies on the enumerators being contiguous from 0 with InOutBounce last; an ease added after
  // it would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0f, 1e-5) << i;
    EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0f, 1e-5) << i;
  }
  struct Row {
    Ease ease;
    float t, expected;
  };
  // InOutCubic mirrors its halves: 4 * 0.25^3 = 0.0625 at 0.25, and 1 - 0.0625 = 0.9375 at 0.75.
  const Row rows[] = {
      {Ease::Linear, 0.3f, 0.3f},     {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutQuad, 0.5f, 0.5f},  {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
  };
  for (const auto& r : rows) EXPECT_NEAR(Easing::Evaluate(r.ease, r.t), r.expected, 1e-5);
  // Elastic and back curves overshoot.
  float peak = 0.0f;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutElastic, i / 100.0f));
  EXPECT_GT(peak, 1.0f);
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.5f), 0.0f);
  AnimationCurve single({{1.0f, 3.0f, 0.0f, 0.0f}});
  EXPECT_EQ(single.Evaluate(-10.0f), 3.0f);

  AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, -1.0f, 0.0f}});
  struct Row {
    float t, expected;
  };
  // At t = 0.5 the first segment is a quarter done, s = 0.25, so the flat tangents give 4 *
  // (0.1875 - 0.03125) = 0.625.
  const Row rows[] = {
      {-1.0f, 0.0f},  // clamped before the first key
      {0.0f, 0.0f},
      {1.0f, 2.0f},    // flat tangents: the middle of a smoothstep
      {0.5f, 4.0f * (3 * 0.0625f - 2 * 0.015625f)},
      {2.0f, 4.0f},
      // Segment 2..4: h00*4 + h11*dt*inTangent at s = 0.5: 0.5*4 + (-0.125)*2*(-1) = 2.25.
      {3.0f, 2.25f},
      {9.0f, 0.0f},  // clamped after the last key
  };
  for (const auto& r : rows) EXPECT_NEAR(curve.Evaluate(r.t), r.expected, 1e-5) << r.t;

  AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
  EXPECT_NEAR(line.Evaluate(0.3f), 3.0f, 1e-5);  // tangents equal to the slope: a straight line
  curve.AddKey({2.0f, 1.0f, 0.0f, 0.0f});      // same time replaces
  // Still three keys: the value at time 2 went from 4 to 1 without a second key there.
  EXPECT_EQ(curve.Length(), 3u);
  EXPECT_EQ(curve.Evaluate(2.0f), 1.0f);
}
