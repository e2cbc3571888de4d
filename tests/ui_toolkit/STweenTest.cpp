/*
 * Runs the tween components on a headless engine and checks what they write to their nodes. A test
 * sets the fields, calls Begin, which can put the start value in place at once, and then steps the
 * host to move time on. Reaching the end value and completing are separate: listeners run when the
 * finished run is next looked at, usually one step later. Stop, Pause, delays, loops and linked
 * tweens are checked against that order, as is the choice of the component that receives the
 * value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "ui_toolkit/STweenAlpha.h"
#include "ui_toolkit/STweenColor.h"
#include "ui_toolkit/STweenGroup.h"
#include "ui_toolkit/STweenPosition.h"
#include "ui_toolkit/STweenPositionX.h"
#include "ui_toolkit/STweenRotate.h"
#include "ui_toolkit/STweenScale.h"
#include "ui_toolkit/STweenScaleY.h"
#include "ui_toolkit/STweenSizeX.h"

using engine::Vector2;
using engine::Vector3;
using Easing = SimpleTweenerEx::EasingType;

namespace {
// Supplies a started engine that has already run one frame, and a bare node, so each test adds
// just the components its tween should find.
struct STweenFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine::Node* node = nullptr;

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    host.Step(0.1);
    node = engine.CreateNode("N");
  }
  template <class T>
  T* Add(float duration, int loops = 1) {
    // Adding the component does not play it here; duration and loop count are in place before the
    // test calls Begin. A loop count of 0 means endless.
    T* t = node->AddComponent<T>();
    t->duration = duration;
    t->loopCount = loops;
    return t;
  }
};
}  // namespace

TEST_F(STweenFixture, PositionXMovesOneAxisAndCompletesAtTheNextStep) {
  auto* rt = node->AddComponent<engine::RectTransform>();
  rt->anchoredPosition = {5.0f, 7.0f};
  auto* tween = Add<STweenPositionX>(1.0f);
  tween->inActiveOnComplete = true;
  int done = 0;
  // Counts listener calls, which tells a run that reached its end value from one that has
  // completed.
  tween->AddOnComplete([&] { ++done; });
  tween->Begin(400.0f, 0.0f, Easing::LinearEasing);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 400.0f);  // restored before playing
  host.Step(0.5);
  // Half of the 1 s run: 400 + (0 - 400) x 0.5 = 200.
  EXPECT_NEAR(rt->anchoredPosition.x, 200.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 7.0f);
  host.Step(0.5);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 0.0f);
  // The end value is already shown, but completion waits for the next step. Code that hides the
  // node or chains work on completion therefore acts one frame later.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(node->activeSelf());
  host.Step(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(node->activeSelf());
  // Begin(start, end, type) keeps its values for a later Begin().
  EXPECT_FLOAT_EQ(tween->start, 400.0f);
  EXPECT_FLOAT_EQ(tween->End(), 0.0f);
}

TEST_F(STweenFixture, PositionWithoutRectMovesTheLocalPosition) {
  node->localPosition = {1.0f, 2.0f, 3.0f};
  auto* x = Add<STweenPositionX>(1.0f);
  x->Begin(10.0f, 20.0f, Easing::LinearEasing);
  host.Step(0.5);
  // Without a RectTransform the value goes to localPosition, here 10 + 10 x 0.5 = 15, and the
  // other two axes keep theirs.
  EXPECT_NEAR(node->localPosition.x, 15.0f, 1e-4f);
  EXPECT_FLOAT_EQ(node->localPosition.y, 2.0f);
  EXPECT_FLOAT_EQ(node->localPosition.z, 3.0f);
}

TEST_F(STweenFixture, RealAndGameTime) {
  engine.GetClock().SetTimeScale(0.0f);
  host.Step(0.1);  // the new scale applies from this frame
  auto* real = Add<STweenScaleY>(1.0f);
  engine::Node* other = engine.CreateNode("Other");
  auto* game = other->AddComponent<STweenScale>();
  game->duration = 1.0f;
  game->loopCount = 1;
  // Only this tween is switched to game time. The other keeps the default and must advance even
  // while the time scale is 0.
  game->unscaledTime = false;
  real->Begin(0.0f, 1.0f, Easing::LinearEasing);
  game->Begin(Vector3(0, 0, 0), Vector3(2, 2, 2), Easing::LinearEasing);
  host.Step(0.25);
  EXPECT_NEAR(node->localScale.y, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(other->localScale.x, 0.0f);  // frozen game time
  engine.GetClock().SetTimeScale(2.0f);
  host.Step(0.25);
  // The step counts as 0.25 x 2 = 0.5 s of the 1 s run, so the scale is half of 2.
  EXPECT_NEAR(other->localScale.x, 1.0f, 1e-4f);  // 0.25 s at double speed
}

TEST_F(STweenFixture, ZeroDurationRestoresButNeverRunsOrCompletes) {
  auto* tween = Add<STweenScaleY>(0.0f);
  int done = 0;
  tween->AddOnComplete([&] { ++done; });
  tween->Begin(0.5f, 1.0f, Easing::LinearEasing);
  EXPECT_FLOAT_EQ(node->localScale.y, 0.5f);
  // A duration of 0 leaves the node at its start value, not its end value, and nothing is playing,
  // so a listener waiting for the run to finish is not called.
  EXPECT_FALSE(tween->IsPlaying());
  host.Step(0.5);
  EXPECT_FLOAT_EQ(node->localScale.y, 0.5f);
  EXPECT_EQ(done, 0);
}

TEST_F(STweenFixture, EndlessYoyoUntilStoppedAndStopRunsListenersEachTime) {
  node->localScale = {2.0f, 2.0f, 1.0f};
  // Loop count 0 makes the run endless, so only Stop can bring the listener and the deactivation
  // about.
  auto* tween = Add<STweenScaleY>(1.0f, 0);
  tween->loopType = SimpleTweener::TweenLoopType::Yoyo;
  tween->inActiveOnComplete = true;
  int done = 0;
  tween->SetOnComplete([&] { ++done; });
  tween->Begin(0.0f, 1.0f, Easing::LinearEasing);
  // 20 x 0.25 s = 5 s. Odd passes run from 0 to 1 and even ones back, so the fifth ends at 1.
  for (int i = 0; i < 20; ++i) host.Step(0.25);  // five passes
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_NEAR(node->localScale.y, 1.0f, 1e-4f);  // back at the end of an odd pass
  EXPECT_FLOAT_EQ(node->localScale.x, 2.0f);
  EXPECT_FLOAT_EQ(node->localScale.z, 1.0f);
  host.Step(0.5);
  // Halfway through the sixth pass, which runs backwards.
  EXPECT_NEAR(node->localScale.y, 0.5f, 1e-4f);
  // Stopping counts as completing: the listener runs and the node is deactivated, though the value
  // does not jump to the end.
  tween->Stop();
  EXPECT_NEAR(node->localScale.y, 0.5f, 1e-4f);  // stays where it was
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(node->activeSelf());
  // A tween that is already stopped still calls its listeners again, so a caller that must be
  // notified once has to call Stop once.
  tween->Stop();
  EXPECT_EQ(done, 2);
}

TEST_F(STweenFixture, PausedRunCompletesOnlyWhenReadOrResumed) {
  auto* tween = Add<STweenScaleY>(0.5f);
  int done = 0;
  tween->AddOnComplete([&] { ++done; });
  tween->Begin(0.0f, 1.0f, Easing::LinearEasing);
  // The run is now over but its completion has not been noticed; Pause comes before the step that
  // would have done so.
  host.Step(0.5);  // last pass ends
  tween->Pause();
  host.Step(0.5);
  EXPECT_EQ(done, 0);
  // Asking is what completes the run: IsPlaying notices the finished clock and calls the listener
  // before it returns. The query therefore has a side effect, even on a paused tween.
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_EQ(done, 1);
  // The completion was used up by the query, so resuming does not deliver it a second time.
  tween->Resume();
  host.Step(0.5);
  EXPECT_EQ(done, 1);
}

TEST_F(STweenFixture, DelayAndPlayOnStartRestartOnEnable) {
  auto* tween = Add<STweenScaleY>(1.0f);
  tween->delay = 0.5f;
  tween->start = 0.0f;
  tween->end = 1.0f;
  tween->playOnStart = true;
  // The node was active when the component was added, before playOnStart was set. Switching it off
  // and on enables the tween again with the fields in place.
  node->SetActive(false);
  node->SetActive(true);  // plays
  EXPECT_FLOAT_EQ(node->localScale.y, 0.0f);
  host.Step(0.25);
  EXPECT_FLOAT_EQ(node->localScale.y, 0.0f);  // in the delay
  host.Step(0.5);
  // 0.25 + 0.5 = 0.75 s have passed, 0.5 of them in the delay, which leaves 0.25 of the run.
  EXPECT_NEAR(node->localScale.y, 0.25f, 1e-4f);
  node->SetActive(false);
  node->SetActive(true);  // restarts: start value, delay afresh
  EXPECT_FLOAT_EQ(node->localScale.y, 0.0f);
  // With the delay already used up the value would be 0.25 by now; a fresh delay of 0.5 s still
  // holds it at 0.
  host.Step(0.25);
  EXPECT_FLOAT_EQ(node->localScale.y, 0.0f);
}

TEST_F(STweenFixture, BeginStartsGroupsAndBeginWithInOrder) {
  std::vector<std::string> order;
  auto make = [&](const char* name) {
    engine::Node* n = engine.CreateNode(name);
    auto* t = n->AddComponent<STweenScaleY>();
    t->duration = 1.0f;
    t->loopCount = 1;
    t->restoreBeforeStart = true;
    t->start = 0.5f;
    t->end = 1.0f;
    // name is captured by value because the listener outlives this call, while order lives as long
    // as the test body.
    t->SetOnComplete([&order, name] { order.push_back(name); });
    return t;
  };
  auto* main = make("Main");
  auto* a = make("A");
  auto* b = make("B");
  auto* group = main->GetNode()->AddComponent<STweenGroup>();
  group->stweens = {engine::Ref<STween>(a), engine::Ref<STween>(b)};
  // The chain is main, then the group, then A and B, so one Begin has to pass through the group to
  // reach them.
  main->beginWith = {engine::Ref<STween>(group)};
  main->Begin();
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_FLOAT_EQ(b->GetNode()->localScale.y, 0.5f);
  // Moves B away from its start value, so that the Restore below has something to undo.
  b->GetNode()->localScale.y = 3.0f;
  main->Restore();  // restores the begin-with tweens too
  EXPECT_FLOAT_EQ(b->GetNode()->localScale.y, 0.5f);
  a->Stop();
  b->Stop();
  // Stopping main does not stop the tweens it began. If it did, A and B would be recorded twice,
  // as each Stop calls the listeners.
  main->Stop();
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "Main"}));
}

TEST_F(STweenFixture, TargetsPreferTheGroupAndTheGraphic) {
  // All three possible targets sit on one node, so the checks show which of them each tween picks.
  auto* group = node->AddComponent<engine::CanvasGroup>();
  auto* image = node->AddComponent<engine::Image>();
  auto* sprite = node->AddComponent<engine::SpriteRenderer>();
  auto* alpha = Add<STweenAlpha>(1.0f);
  alpha->Begin(0.0f, 1.0f, Easing::LinearEasing);
  auto* color = Add<STweenColor>(1.0f);
  color->start = {1, 0, 0, 1};
  color->end = {0, 0, 1, 1};
  // The same step takes the alpha tween halfway, to 0.5. Begin on the colour tween comes after it,
  // because its targets must be known before it can show the start colour.
  host.Step(0.5);  // the colour tween finds its targets on its first frame
  color->Begin();
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  EXPECT_FLOAT_EQ(image->color.r, 1.0f);
  host.Step(0.5);
  EXPECT_NEAR(image->color.b, 0.5f, 1e-4f);
  // Had the colour tween driven the sprite too, blue would be 0.5 and green 0 here.
  EXPECT_FLOAT_EQ(sprite->color.b, 1.0f);  // untouched white
  EXPECT_FLOAT_EQ(sprite->color.g, 1.0f);

  // Without a group the graphic's own alpha fades.
  engine::Node* bare = engine.CreateNode("Bare");
  // Now the image is the only target: 1 - 0.25 = 0.75.
  auto* img = bare->AddComponent<engine::Image>();
  auto* fade = bare->AddComponent<STweenAlpha>();
  fade->duration = 1.0f;
  fade->loopCount = 1;
  fade->Begin(1.0f, 0.0f, Easing::LinearEasing);
  host.Step(0.25);
  EXPECT_NEAR(img->color.a, 0.75f, 1e-4f);
}

TEST_F(STweenFixture, RotateJumpsToStartScaleSwapsAndPositionSetsAllAxes) {
  node->localEulerAngles = {0, 0, 90};
  auto* rotate = Add<STweenRotate>(1.0f);
  rotate->restoreBeforeStart = false;
  rotate->Begin(Vector3(0, 0, 0), Vector3(0, 0, 360), Easing::LinearEasing);
  // The start angle is shown at once although restoreBeforeStart is off, replacing the 90 set
  // above.
  EXPECT_FLOAT_EQ(node->localEulerAngles.z, 0.0f);
  host.Step(0.5);
  // The angles are interpolated as numbers, so 0 to 360 is a full turn through 180. Taking the
  // shortest way between the two rotations would not move at all.
  EXPECT_NEAR(node->localEulerAngles.z, 180.0f, 1e-3f);

  engine::Node* other = engine.CreateNode("Other");
  auto* scale = other->AddComponent<STweenScale>();
  scale->start = Vector3(1, 1, 1);
  scale->end = Vector3(2, 2, 2);
  // Exchanges start and end, so a second call brings the first order back.
  scale->Swap();
  EXPECT_FLOAT_EQ(scale->start.x, 2.0f);
  scale->Swap();
  EXPECT_FLOAT_EQ(scale->start.x, 1.0f);

  // With a rect present the position goes to anchoredPosition and anchoredZ, and localPosition.x
  // stays at 0. Halfway, y is 10 and z is 15.
  auto* rt = other->AddComponent<engine::RectTransform>();
  auto* move = other->AddComponent<STweenPosition>();
  move->duration = 1.0f;
  move->loopCount = 1;
  move->Begin(Vector3(0, 0, 0), Vector3(10, 20, 30), Easing::LinearEasing);
  host.Step(0.5);
  EXPECT_NEAR(rt->anchoredPosition.y, 10.0f, 1e-3f);
  EXPECT_NEAR(rt->anchoredZ, 15.0f, 1e-3f);
  EXPECT_FLOAT_EQ(other->localPosition.x, 0.0f);
}

TEST_F(STweenFixture, SizeNeedsARectAndSaysSoOncePerPlay) {
  // Must exist before Begin, which is where the error is logged.
  base::LogCapture log;
  auto* size = Add<STweenSizeX>(0.5f);
  int done = 0;
  size->AddOnComplete([&] { ++done; });
  size->Begin(0.0f, 100.0f, Easing::LinearEasing);
  EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("STWeenSizeX must with RectTransform component", base::LogLevel::Error));
  host.Step(0.5);
  host.Step(0.1);
  // With no rect to write to, only the sizing is lost. The clock still runs out and the listener
  // is called, so a sequence waiting for it goes on.
  EXPECT_EQ(done, 1);  // the run still completes
  EXPECT_EQ(engine::RectTransform::Of(node), nullptr) << "it makes no rect of its own";

  auto* rt = node->AddComponent<engine::RectTransform>();
  rt->sizeDelta = {50.0f, 60.0f};
  // Reuses the 0 and 100 of the first call and looks for the rect again, so one added after a
  // failed play is found.
  size->Begin();
  host.Step(0.25);
  EXPECT_NEAR(rt->sizeDelta.x, 50.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rt->sizeDelta.y, 60.0f);
  host.Step(0.25);
  host.Step(0.1);
  EXPECT_FLOAT_EQ(rt->sizeDelta.x, 100.0f);
  EXPECT_EQ(done, 2);
  // The play that found its rect added no error to the first one.
  EXPECT_EQ(log.Count(base::LogLevel::Error), 1u);
}
