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

// Writes to the journal when the coroutine frame holding it is destroyed.
struct Sentinel {
  std::string name;
  ~Sentinel() { Journal().push_back(name + " destroyed"); }
};

struct CoroutineFixture : ::testing::Test {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  Host* h = nullptr;

  void SetUp() override {
    TakeJournal();
    engine.RegisterScene(0, [](Scene&) {});
    host.Start(0);
    h = engine.CreateNode("Host")->AddComponent<Host>();
  }
  // The frame (1-based, counted by the engine) in which each note was written.
  void Note(const std::string& s) {
    Journal().push_back(s + "@" + std::to_string(engine.GetClock().FrameCount()));
  }
};

}  // namespace

TEST_F(CoroutineFixture, StartingRunsToTheFirstSuspensionAtOnce) {
  auto seq = [this]() -> Task {
    Note("first");
    co_await WaitForSecondsRealtime{0};  // does not suspend
    Note("still first");
    co_await WaitUntil{[] { return true; }};  // true at once: does not suspend
    Note("and still");
    co_await NextFrame{};
    Note("next");
  };
  h->StartCoroutine(seq());
  EXPECT_EQ(TakeJournal(), (Lines{"first@0", "still first@0", "and still@0"}));
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), Lines{"next@1"});
}

// Waits of seconds count scaled time, real waits count real time; a change of the time scale
// acts from the next frame's delta.
TEST_F(CoroutineFixture, WaitsUnderTimeScaleAndRealTime) {
  auto scaled = [this]() -> Task {
    co_await WaitForSeconds{1.0};
    Note("scaled");
  };
  auto real = [this]() -> Task {
    co_await WaitForSecondsRealtime{1.0};
    Note("real");
  };
  h->StartCoroutine(scaled());
  h->StartCoroutine(real());
  engine.GetClock().SetTimeScale(2.0f);
  // Frames of 0.1 s real: scaled time 0.2 per frame, so 1 s is reached in frame 5; real in 10.
  for (int i = 0; i < 12; ++i) host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"scaled@5", "real@10"}));

  // Time scale 0 freezes scaled waits but not real ones. Set inside a frame, it acts next frame.
  struct Freezer : Component {
    void Update() override {
      if (GetEngine()->GetClock().FrameCount() == 14) GetEngine()->GetClock().SetTimeScale(0.0f);
    }
  };
  engine.GetClock().SetTimeScale(1.0f);
  auto halfScaled = [this]() -> Task {
    co_await WaitForSeconds{0.15};
    Note("half scaled");
  };
  h->StartCoroutine(halfScaled());  // in frame 12, due at scaled time +0.15
  h->GetNode()->AddComponent<Freezer>();
  auto halfReal = [this]() -> Task {
    co_await WaitForSecondsRealtime{0.5};
    Note("half real");
  };
  h->StartCoroutine(halfReal());
  for (int i = 0; i < 10; ++i) host.Step(0.1);
  // Frame 13: +0.1, frame 14: +0.2 (the freeze set in 14 has not touched its delta) -> due.
  EXPECT_EQ(TakeJournal(), (Lines{"half scaled@14", "half real@17"}));
  EXPECT_FLOAT_EQ(engine.GetClock().DeltaTime(), 0.0f);
}

TEST_F(CoroutineFixture, FrameAndEndOfFrameWaitsAndConditions) {
  struct Late : Component {
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
  };
  h->GetNode()->AddComponent<Late>();
  bool ready = false;
  auto seq = [&]() -> Task {
    co_await WaitForEndOfFrame{};
    Note("end of frame");
    co_await WaitForEndOfFrame{};  // awaited at the end of a frame: the next frame's end
    Note("end of next frame");
    co_await WaitUntil{[&] { return ready; }};
    Note("ready");
    co_await WaitWhile{[&] { return ready; }};
    Note("not ready");
  };
  h->StartCoroutine(seq());
  host.Step(0.1);
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"LateUpdate", "end of frame@1", "LateUpdate", "end of next frame@2"}));
  host.Step(0.1);
  ready = true;
  host.Step(0.1);
  ready = false;
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"LateUpdate", "ready@4", "LateUpdate", "not ready@5", "LateUpdate"}));
}

TEST_F(CoroutineFixture, NestedCoroutinesAndExceptions) {
  auto child = [this](int n) -> Task {
    Sentinel s{"child locals"};
    Note("child " + std::to_string(n));
    co_await NextFrame{};
    Note("child done " + std::to_string(n));
  };
  auto parent = [&, this]() -> Task {
    co_await child(1);
    co_await child(2);
    Note("parent done");
    throw std::runtime_error("late failure");
  };
  base::LogCapture log;
  Coroutine c = h->StartCoroutine(parent());
  EXPECT_TRUE(engine.Coroutines().IsRunning(c));
  host.Step(0.1);
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"child 1@0", "child done 1@1", "child locals destroyed", "child 2@1",
                                  "child done 2@2", "child locals destroyed", "parent done@2"}));
  EXPECT_TRUE(log.Contains("Coroutine of Host: late failure", base::LogLevel::Exception));
  EXPECT_FALSE(engine.Coroutines().IsRunning(c));

  // An exception thrown in a nested coroutine reaches the awaiting one, which may catch it.
  auto failing = []() -> Task {
    co_await NextFrame{};
    throw std::runtime_error("inner");
  };
  auto catching = [&, this]() -> Task {
    try {
      co_await failing();
    } catch (const std::exception& e) {
      Note(std::string("caught ") + e.what());
    }
  };
  h->StartCoroutine(catching());
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), Lines{"caught inner@3"});
}

// Every way a coroutine ends early destroys its frames at once, nested ones included.
TEST_F(CoroutineFixture, StopsDestroyTheFrames) {
  auto waiting = [](std::string name) -> Task {
    Sentinel outer{name};
    auto inner = [](std::string n) -> Task {
      Sentinel s{n + " inner"};
      co_await WaitForSeconds{100};
    };
    co_await inner(name);
  };
  struct Case {
    const char* what;
    std::function<void(Host*, Coroutine)> stop;
  };
  std::vector<Case> cases = {
      {"StopCoroutine", [](Host* x, Coroutine c) { x->StopCoroutine(c); }},
      {"StopAllCoroutines", [](Host* x, Coroutine) { x->StopAllCoroutines(); }},
      {"component disabled", [](Host* x, Coroutine) { x->SetEnabled(false); }},
      {"node deactivated", [](Host* x, Coroutine) { x->GetNode()->SetActive(false); }},
      {"node destroyed", [](Host* x, Coroutine) { engine::DestroyImmediate(x->GetNode()); }},
      {"component destroyed", [](Host* x, Coroutine) { engine::DestroyImmediate(x); }},
  };
  for (const auto& cs : cases) {
    Host* x = engine.CreateNode(cs.what)->AddComponent<Host>();
    Coroutine c = x->StartCoroutine(waiting("w"));
    host.Step(0.1);
    EXPECT_TRUE(TakeJournal().empty()) << cs.what;
    cs.stop(x, c);
    EXPECT_EQ(TakeJournal(), (Lines{"w inner destroyed", "w destroyed"})) << cs.what;
    EXPECT_FALSE(engine.Coroutines().IsRunning(c)) << cs.what;
  }
  // Re-enabling does not bring a stopped coroutine back; an inactive host cannot start one.
  base::LogCapture log;
  h->GetNode()->SetActive(false);
  EXPECT_FALSE(h->StartCoroutine(waiting("never")));
  EXPECT_TRUE(log.Contains("coroutine not started", base::LogLevel::Warning));
  EXPECT_EQ(engine.Coroutines().Count(), 0u);
}

TEST_F(CoroutineFixture, ACoroutineThatStopsItselfEndsAtItsNextSuspension) {
  auto seq = [this]() -> Task {
    Sentinel s{"self"};
    co_await NextFrame{};
    h->StopAllCoroutines();
    Note("runs on to the next wait");
    co_await NextFrame{};
    Note("never");
  };
  h->StartCoroutine(seq());
  host.Step(0.1);
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"runs on to the next wait@1", "self destroyed"}));
}

// A killing blow inside a wave's coroutine can start the next wave's coroutine in the same call.
TEST_F(CoroutineFixture, ACoroutineStartedFromACoroutineRunsAtOnce) {
  std::function<Task(int)> wave = [&](int n) -> Task {
    Note("wave " + std::to_string(n));
    co_await NextFrame{};
    if (n < 3) h->StartCoroutine(wave(n + 1));
  };
  h->StartCoroutine(wave(1));
  host.RunFrames(3, 0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"wave 1@0", "wave 2@1", "wave 3@2"}));
}
