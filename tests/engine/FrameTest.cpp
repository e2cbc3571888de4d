/*
 * Checks how one engine frame runs: the order of its steps, the clock's deltas, delayed calls and
 * methods called by name. Callbacks write short lines to a shared journal, and each test steps the
 * headless host by a chosen time and compares the lines taken since the last look. No test waits
 * for real time, since the host is told how much has passed.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "base/Log.h"
#include "engine/HeadlessHost.h"

using namespace engine;
using enginetest::Host;
using enginetest::Journal;
using enginetest::TakeJournal;
using Lines = std::vector<std::string>;

namespace {
// Scene 0 is empty and scene 1 only reports that it loads. The journal is shared by all tests, so
// it is emptied first. One frame has already run when a test body begins, so the frame count
// starts at 1.
struct FrameFixture : ::testing::Test {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  void SetUp() override {
    TakeJournal();
    engine.RegisterScene(0, [](Scene&) {});
    engine.RegisterScene(1, [](Scene&) { Journal().push_back("scene load"); });
    host.Start(0);
    host.Step(0.1);  // the start-up resume
  }
};

void Say(const char* s) { Journal().push_back(s); }
}  // namespace

// Every step of a frame, once, in the documented order.
TEST_F(FrameFixture, FrameOrder) {
  // Only two of these exist, the one on the Probe node and the one on Doomed, which explains the
  // two "deferred destroy" lines: Doomed goes at the end of the frame, and the other goes with the
  // old scene before the new one is built.
  struct Probe : Component {
    bool first = true;
    void OnApplicationPause(bool) override { Say("app event"); }
    void Start() override { Say("Start"); }
    void Update() override {
      if (!first) return;
      first = false;
      Say("Update");
      Node* doomed = GetEngine()->CreateNode("Doomed");
      // Clearing the flag keeps this second probe from building yet another node. Being created
      // during the updates, it gets no Start or LateUpdate line in this frame.
      doomed->AddComponent<Probe>()->first = false;
      engine::Destroy(doomed);
      GetEngine()->LoadScene(1);
    }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDestroy() override { Say("deferred destroy"); }
  };
  Node* n = engine.CreateNode("Probe");
  auto* probe = n->AddComponent<Probe>();
  auto* host2 = n->AddComponent<Host>();
  // The lambda captures nothing, which matters because the closure is a temporary that is gone
  // while the coroutine is still suspended.
  host2->StartCoroutine([]() -> Task {
    co_await NextFrame{};
    Say("coroutine");
    co_await WaitForEndOfFrame{};
    Say("end of frame");
  }());
  // Even a delay of zero waits for the frame's own step for delayed calls and does not run here.
  engine.Invoke(0.0, [] { Say("delayed call"); });
  engine.Tweens().ValueTo(TweenTarget::Key(this), 0, 1, 10, [](float) { Say("tween"); });
  engine.AddFrameHook(FramePhase::PreUpdate, [this] {
    // The set-up used frame 1, so seeing 2 here proves that the clock has advanced before the
    // first hook runs.
    Say(engine.GetClock().FrameCount() == 2 ? "clock advance, PreUpdate hook" : "PreUpdate hook");
  });
  engine.AddFrameHook(FramePhase::Animators, [] { Say("Animators hook"); });
  engine.AddFrameHook(FramePhase::Layout, [] { Say("Layout hook"); });
  FrameHook render = engine.AddFrameHook(FramePhase::Render, [] { Say("Render hook"); });
  engine.PostAppEvent(AppEvent::Resume);
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(),
            (Lines{"app event", "clock advance, PreUpdate hook", "Start", "Update", "coroutine",
                   "delayed call", "tween", "Animators hook", "LateUpdate", "Layout hook",
                   "Render hook", "end of frame", "deferred destroy", "deferred destroy",
                   "scene load"}));
  EXPECT_TRUE(engine.RemoveFrameHook(render));
  (void)probe;
}

TEST_F(FrameFixture, ClockDeltasScaleClampAndRealTime) {
  Clock& clock = engine.GetClock();
  EXPECT_EQ(clock.FrameCount(), 1);
  host.Step(0.05);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.05f);

  struct Scaler : Component {
    void Update() override {
      GetEngine()->GetClock().SetTimeScale(2.0f);
      seen = GetEngine()->GetClock().DeltaTime();
    }
    float seen = -1;
  };
  auto* s = engine.CreateNode("S")->AddComponent<Scaler>();
  host.Step(0.1);
  EXPECT_FLOAT_EQ(s->seen, 0.1f);  // the change does not touch this frame's delta
  host.Step(0.1);
  EXPECT_FLOAT_EQ(s->seen, 0.2f);
  // Its Update sets the scale to 2 in every frame, so it has to go before the scale is put back to
  // 1.
  engine.DestroyImmediate(s->GetNode());

  // A stall: the scaled delta is clamped, real time is not.
  clock.SetTimeScale(1.0f);
  double before = clock.Time();
  // With a scale of 1, a 5 s frame adds only 1/3 s to the scaled time, while the unscaled delta
  // keeps the full 5 s.
  host.Step(5.0);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), clock.MaximumDeltaTime());
  EXPECT_NEAR(clock.MaximumDeltaTime(), 1.0f / 3.0f, 1e-6);
  EXPECT_NEAR(clock.Time() - before, 1.0 / 3.0, 1e-6);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 5.0f);

  // A day passes without waiting; real time since start moves between frames too.
  double real = clock.RealtimeSinceStartup();
  host.AdvanceRealTime(86400.0);
  EXPECT_NEAR(clock.RealtimeSinceStartup() - real, 86400.0, 1e-6);
  int64_t frames = clock.FrameCount();
  host.RunSeconds(1.0, 0.25);
  EXPECT_EQ(clock.FrameCount(), frames + 4);
  EXPECT_GT(clock.SmoothDeltaTime(), 0.0f);
}

TEST_F(FrameFixture, DelayedCalls) {
  Node* n = engine.CreateNode("Owner");
  Host* h = n->AddComponent<Host>();
  h->RegisterMethod("OnClickStart", [] { Say("OnClickStart"); });

  engine.Invoke(1.0, [] { Say("global"); });                            // outlives its creator
  engine.Invoke(1.0, [] { Say("owned global"); }, TimeMode::Scaled, n);  // dies with its owner
  DelayedCall cancelled = engine.Invoke(1.0, [] { Say("cancelled"); });
  h->Invoke(1.0, [] { Say("component call"); });                        // dies with the component
  h->Invoke("OnClickStart", 0.5);
  h->Invoke("NoSuchMethod", 0.5);  // does nothing when due
  engine.Invoke(0.5, [] { Say("real"); }, TimeMode::Real);
  EXPECT_TRUE(engine.CancelInvoke(cancelled));
  EXPECT_FALSE(engine.IsInvokePending(cancelled));
  EXPECT_TRUE(h->IsInvoking("OnClickStart"));

  // At half speed each 0.25 s step adds 0.125 s of scaled time. After two steps real time is at
  // 0.5 and only the real call is due; after four, scaled time is at 0.5 and the call by name is
  // due.
  engine.GetClock().SetTimeScale(0.5f);
  host.RunFrames(2, 0.25);  // scaled 0.25, real 0.5
  EXPECT_EQ(TakeJournal(), Lines{"real"});
  host.RunFrames(2, 0.25);  // scaled 0.5
  EXPECT_EQ(TakeJournal(), Lines{"OnClickStart"});
  engine.DestroyImmediate(n);
  // These 2 s take scaled time from 0.5 to 1.5, past the mark of 1.0 shared by the remaining
  // calls. Only the one without an owner is left to run.
  host.RunSeconds(2.0, 0.25);
  EXPECT_EQ(TakeJournal(), Lines{"global"});
  EXPECT_EQ(engine.PendingInvokeCount(), 0u);

  // A component's own calls stop when it is disabled.
  Host* k = engine.CreateNode("K")->AddComponent<Host>();
  k->Invoke(0.1, [] { Say("never"); });
  k->SetEnabled(false);
  EXPECT_FALSE(k->IsInvoking());
  host.RunSeconds(1.0, 0.5);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(FrameFixture, InvokeByName) {
  Node* n = engine.CreateNode("Button");
  Host* a = n->AddComponent<Host>();
  Host* b = n->AddComponent<Host>();
  int clicks = 0;
  a->RegisterMethod("OnClickX", [&] { ++clicks; });
  b->RegisterMethod("OnClickX", [&] { clicks += 10; });
  // The message reaches both components on the node, 1 + 10 = 11, and the result says whether any
  // of them knew the name.
  EXPECT_TRUE(SendMessage(n, "OnClickX"));
  EXPECT_EQ(clicks, 11);
  EXPECT_FALSE(SendMessage(n, "OnClickY"));
  EXPECT_FALSE(a->CallMethod("OnClickY"));
  a->RegisterMethod("OnClickX", [&] { clicks = -1; });  // registering again replaces
  EXPECT_TRUE(a->CallMethod("OnClickX"));
  EXPECT_EQ(clicks, -1);
}
