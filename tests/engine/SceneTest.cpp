#include <gtest/gtest.h>

#include "Recorder.h"
#include "base/Log.h"
#include "engine/HeadlessHost.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;
using enginetest::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

// A keep-alive root as the game builds it: a second one destroys itself at once when it wakes;
// the first survives scene loads from its first frame on.
class KeepAliveRoot : public Component {
  ENGINE_COMPONENT(KeepAliveRoot)
  static inline Ref<KeepAliveRoot> instance;
  static inline int made = 0;
  int serial = 0;
  void Awake() override {
    if (instance) {
      DestroyImmediate(GetNode());
      return;
    }
    instance = this;
    serial = ++made;
    Journal().push_back("root " + std::to_string(serial) + " Awake");
  }
  void Start() override { DontDestroyOnLoad(GetNode()); }
  void OnDestroy() override {
    if (serial) Journal().push_back("root " + std::to_string(serial) + " OnDestroy");
  }
};

// A manager under the root that keeps a timer running: a delayed call it owns and an ownerless
// global one (as a popup's delayed scene load or a battle's pending return would be).
class TimerManager : public Component {
  ENGINE_COMPONENT(TimerManager)
  void Start() override {
    Invoke(5.0, [] { Journal().push_back("stale owned call"); });
    GetEngine()->Invoke(5.0, [] { Journal().push_back("stale global call"); });
    GetEngine()->Invoke(5.0, [] { Journal().push_back("stale call with owner"); },
                        TimeMode::Scaled, GetNode());
  }
};

struct SceneFixture : ::testing::Test {
  HeadlessHost host;
  Engine& engine = host.GetEngine();

  void SetUp() override {
    TakeJournal();
    KeepAliveRoot::instance.Reset();
    KeepAliveRoot::made = 0;
    engine.RegisterScene(0, [this](Scene&) {
      Node* root = engine.CreateNode("DontDestroyObject");
      root->AddComponent<KeepAliveRoot>();
      root->CreateChild("TimerManager")->AddComponent<TimerManager>();
      engine.CreateNode("Title")->AddComponent<Recorder>("title", false);
    });
    engine.RegisterScene(1, [this](Scene&) {
      engine.CreateNode("Game")->AddComponent<Recorder>("game", false);
    });
  }
};

}  // namespace

TEST_F(SceneFixture, SceneLoadOrder) {
  host.Start(0);
  host.Step(0.1);
  EXPECT_EQ(engine.KeepAliveScene().RootCount(), 1u);
  struct Loader : Component {
    void Update() override {
      GetEngine()->LoadScene(1);
      Journal().push_back("load asked");
    }
    void LateUpdate() override { Journal().push_back("same frame goes on"); }
  };
  engine.CreateNode("Loader")->AddComponent<Loader>();
  TakeJournal();
  EXPECT_EQ(engine.ActiveSceneIndex(), 0);
  host.Step(0.1);
  // The load waits for the end of the frame; the old scene is fully gone before the new one
  // wakes; the root and its managers stay.
  EXPECT_EQ(TakeJournal(), (Lines{"load asked", "same frame goes on", "title.OnDisable",
                                  "title.OnDestroy", "game.Awake", "game.OnEnable"}));
  EXPECT_EQ(engine.ActiveSceneIndex(), 1);
  EXPECT_NE(engine.FindByPath("DontDestroyObject/TimerManager"), nullptr);
  EXPECT_EQ(engine.FindByPath("Title"), nullptr);
  EXPECT_NE(engine.FindByPath("Game"), nullptr);

  // Loading the title scene again while the root lives: the new root destroys itself at once.
  engine.LoadScene(0);
  host.Step(0.1);
  EXPECT_EQ(engine.FindObjectsOfType<KeepAliveRoot>(true).size(), 1u);
  EXPECT_EQ(KeepAliveRoot::made, 1);
  EXPECT_EQ(engine.FindObjectsOfType<TimerManager>(true).size(), 1u);  // its managers went with it

  // The surviving timers still fire.
  TakeJournal();
  host.RunSeconds(5.0, 0.1);
  EXPECT_EQ(TakeJournal(),
            (Lines{"title.Start", "stale owned call", "stale global call", "stale call with owner"}));

  base::LogCapture log;
  engine.LoadScene(7);
  EXPECT_TRUE(log.Contains("no scene is registered for index 7", base::LogLevel::Error));
}

// Destroying the keep-alive root and loading the title scene restarts the game: the old
// managers are destroyed before the fresh ones wake, and nothing the old game scheduled runs.
TEST_F(SceneFixture, RestartThroughTheKeepAliveRoot) {
  host.Start(0);
  host.Step(0.1);
  engine.LoadScene(1);
  host.Step(0.1);
  TakeJournal();

  struct Restarter : Component {
    void Update() override {
      engine::Destroy(KeepAliveRoot::instance->GetNode());
      GetEngine()->LoadScene(0);
      engine::Destroy(this);
    }
  };
  engine.FindByPath("Game")->AddComponent<Restarter>();
  Ref<Node> oldRoot(KeepAliveRoot::instance->GetNode());
  host.Step(0.1);
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(TakeJournal(), (Lines{"game.Start", "root 1 OnDestroy", "game.OnDisable", "game.OnDestroy",
                                  "root 2 Awake", "title.Awake", "title.OnEnable"}));
  ASSERT_TRUE(KeepAliveRoot::instance);
  EXPECT_EQ(KeepAliveRoot::instance->serial, 2);

  // Only the fresh managers' calls come due; none of the old game's.
  host.RunSeconds(5.5, 0.1);
  auto lines = TakeJournal();
  EXPECT_EQ(lines, (Lines{"title.Start", "stale owned call", "stale global call", "stale call with owner"}));
}

TEST_F(SceneFixture, AppEventsReachEveryEnabledComponent) {
  host.Start(0);
  Node* off = engine.CreateNode("Off");
  off->AddComponent<Recorder>("off", false)->SetEnabled(false);
  TakeJournal();
  bool listenerPaused = true;
  engine.onApplicationPause.Add([&](bool p) { listenerPaused = p; });
  host.Step(0.1);  // the resume sent right after start
  EXPECT_EQ(TakeJournal(), (Lines{"title.Resume", "title.Start"}));
  EXPECT_FALSE(listenerPaused);

  host.Pause();
  host.AdvanceRealTime(3600);  // an hour in the background
  host.Resume();
  host.Step(0.1);
  EXPECT_EQ(TakeJournal(), (Lines{"title.Pause", "title.Resume"}));
  EXPECT_NEAR(engine.GetClock().UnscaledDeltaTime(), 3600.1, 1e-3);
  EXPECT_NEAR(engine.GetClock().DeltaTime(), 1.0f / 3.0f, 1e-6);  // the battle does not jump

  engine.Quit();
  EXPECT_EQ(host.RunFrames(10, 0.1), 1);
  EXPECT_TRUE(engine.IsQuitting());
  EXPECT_EQ(TakeJournal(), Lines{"title.Quit"});
}
