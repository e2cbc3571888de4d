/*
 * Tests a line-based script language for driving the UI, first its parser and then its runner. The
 * parser tests turn text into a list of steps or an error message and need no engine. The runner
 * tests share a fixture that builds a small scene on a headless engine; its Run parses a text,
 * hands the steps to a new runner and steps the host by 1/60 s until the runner is done or the
 * clock reaches a cap. What a script did is then read from the host, the runner, the input field
 * and the back counter.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Log.h"
#include "engine/HeadlessHost.h"
#include "engine/Script.h"
#include "engine/ScriptRunner.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

using engine::Script;
using engine::ScriptOp;
using engine::ScriptRunner;
using engine::ScriptStep;

namespace {

TEST(ScriptTest, ParsesEveryStep) {
  std::string error;
  auto script = Script::Parse(
      "# demo\n"
      "\n"
      "wait 1.5\r\n"
      "  waitfor Title/Start\n"
      "waitfor Popup/NickName/Input 4\n"
      "click Title/GuestLogin\n"
      "type  Knight of #3 \n"
      "back\n"
      "screenshot 01-title_a.b\n"
      "quit",
      error);
  ASSERT_TRUE(script) << error;
  const std::vector<ScriptStep> expected = {
      {ScriptOp::Wait, 3, 1.5, ""},
      {ScriptOp::WaitFor, 4, Script::kDefaultWaitForTimeout, "Title/Start"},
      {ScriptOp::WaitFor, 5, 4.0, "Popup/NickName/Input"},
      {ScriptOp::Click, 6, 0.0, "Title/GuestLogin"},
      {ScriptOp::Type, 7, 0.0, "Knight of #3"},
      {ScriptOp::Back, 8, 0.0, ""},
      {ScriptOp::Screenshot, 9, 0.0, "01-title_a.b"},
      {ScriptOp::Quit, 10, 0.0, ""},
  };
  EXPECT_EQ(script->Steps(), expected);
}

TEST(ScriptTest, ParseErrorsNameTheLine) {
  // The second text need only be a part of the error. In "waitfor Title/Start 5 6" the whole rest
  // after the path is taken as the time-out, hence the quoted "5 6"; a click has no time-out, so
  // its whole rest is the path and a space in it makes the path bad.
  const std::pair<const char*, const char*> cases[] = {
      {"wait", "line 1: wait needs SECONDS"},
      {"# c\nwait soon", "line 2: wait: \"soon\""},
      {"wait -1", "line 1: wait:"},
      {"wait 1,5", "line 1: wait:"},
      {"waitfor", "line 1: waitfor needs PATH"},
      {"waitfor Title/Start 0", "line 1: waitfor: \"0\" is not a time-out"},
      {"waitfor Title/Start 5 6", "line 1: waitfor: \"5 6\""},
      {"waitfor /Title", "bad node path"},
      {"click Title//Start", "bad node path"},
      {"click Title Start", "bad node path"},
      {"type", "line 1: type needs TEXT"},
      {"screenshot ../../etc/passwd", "is not a file name"},
      {"screenshot a/b", "is not a file name"},
      {"screenshot .hidden", "is not a file name"},
      {"screenshot", "screenshot needs NAME"},
      {"back now", "back takes no argument"},
      {"\n\nquit please", "line 3: quit takes no argument"},
      {"tap Title/Start", "line 1: unknown step \"tap\""},
  };
  for (auto [text, message] : cases) {
    std::string error;
    EXPECT_FALSE(Script::Parse(text, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
  }
}

TEST(ScriptTest, LoadNamesTheFile) {
  std::string error;
  EXPECT_FALSE(Script::Load("/nonexistent/demo.txt", error));
  EXPECT_NE(error.find("/nonexistent/demo.txt"), std::string::npos);
}

// A small scene on the real canvas: "Title" with a "GuestLogin" button whose press opens the
// "Popup" canvas with its input field, an inactive "Start" that a delayed call shows at 2 s, and a
// "Covered" button under a full-screen "Cover". The back key is counted.
class ScriptRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the tests of this fixture side by side.
    shots = std::filesystem::path(TAVRIN_BUILD_DIR) / "test-tmp" /
            (std::string("script-shots-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A picture left by an earlier run would satisfy the screenshot check even if this run wrote
    // none. On the first run there is no folder, and remove_all then simply removes nothing.
    std::filesystem::remove_all(shots);
    MakeScene();
  }

  // A fresh engine with the small scene loaded.
  void MakeScene() {
    // The runner was made from the old host's engine, so it goes before the host.
    runner.reset();
    host.reset();
    host = std::make_unique<engine::HeadlessHost>();
    engine::Engine& e = host->GetEngine();
    e.RegisterScene(0, [this, &e](engine::Scene&) {
      engine::Node* title = engine::UiBuilder::CreateCanvas(e, "Title");
      engine::UiBuilder::CreateButton(title, "GuestLogin", "Guest", {300, 90}, {0, -200})->onClick.Add([&e] {
        e.FindByPath("Popup")->SetActive(true);
      });
      // Hidden at first, so that a waitfor has something to wait for and an early click meets a
      // node that exists but is not active.
      engine::UiBuilder::CreateButton(title, "Start", "Start", {300, 90}, {0, 0})->GetNode()->SetActive(false);
      engine::UiBuilder::CreateButton(title, "Covered", "Covered", {300, 90}, {0, 200});
      engine::Node* popup = engine::UiBuilder::CreateCanvas(e, "Popup", 10);
      engine::Node* input = engine::UiBuilder::CreateRect(popup, "Input", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300},
                                                          {400, 80});
      input->AddComponent<engine::Image>();
      field = input->AddComponent<engine::InputField>();
      field->textComponent = engine::Ref<engine::Text>(engine::UiBuilder::CreateText(input, "Text", ""));
      popup->SetActive(false);
    });
    host->Start(0);
    // Real time keeps the two seconds independent of the time scale.
    e.Invoke(2.0, [&e] { e.FindByPath("Title/Start")->SetActive(true); }, engine::TimeMode::Real);
    host->GetUi().onBackKey.Add([this] { ++backs; });
    // MakeScene can run several times in one test, so the count starts again with each scene.
    backs = 0;
  }

  // maxSeconds is a reading of the host's clock, not a duration: a second Run on the same host has
  // only what the first one left. If the cap ends the loop, the state returned is that of a runner
  // that is not done.
  ScriptRunner::State Run(const std::string& text, double maxSeconds = 120.0) {
    std::string error;
    auto script = Script::Parse(text, error);
    EXPECT_TRUE(script) << error;
    runner = std::make_unique<ScriptRunner>(host->GetEngine(), std::move(*script), shots);
    while (!runner->Done() && host->RealTime() < maxSeconds) host->Step(1.0 / 60.0);
    return runner->GetState();
  }

  void TearDown() override {
    runner.reset();
    host.reset();
  }

  std::unique_ptr<engine::HeadlessHost> host;
  // Not owned. It is set while the scene is built and belongs to the current host's scene, so it
  // must be read before the host is replaced.
  engine::InputField* field = nullptr;
  int backs = 0;
  std::filesystem::path shots;
  std::unique_ptr<ScriptRunner> runner;
};

// The steps depend on each other: GuestLogin opens the popup, the click on its input gives the
// focus, and without the focus the type step would fail.
TEST_F(ScriptRunTest, RunsStepsOnTheSteppedClock) {
  EXPECT_EQ(Run("waitfor Title/Start 5\n"
                "click Title/GuestLogin\n"
                "waitfor Popup/Input 1\n"
                "click Popup/Input\n"
                "type Knight\n"
                "back\n"
                "screenshot title\n"
                "wait 0.5\n"
                "quit\n"),
            ScriptRunner::State::Finished);
  // Start appears at 2 s; the wait adds 0.5 s; the acting steps take a frame each.
  EXPECT_NEAR(host->RealTime(), 2.5 + 5.0 / 60.0, 2.0 / 60.0);
  EXPECT_EQ(field->text(), "Knight");
  EXPECT_EQ(backs, 1);
  EXPECT_GT(std::filesystem::file_size(shots / "title.png"), 100u);
  host->Step(1.0 / 60.0);  // the quit is delivered at the start of the next frame
  EXPECT_TRUE(host->GetEngine().IsQuitting());
}

// With a scale of 0 scaled time stands still, so a wait that counted it would run into the 120 s
// cap instead of ending after one second.
TEST_F(ScriptRunTest, WaitsCountRealTimeWhateverTheTimeScale) {
  host->GetEngine().GetClock().SetTimeScale(0.0f);
  EXPECT_EQ(Run("wait 1\n"), ScriptRunner::State::Finished);
  EXPECT_NEAR(host->RealTime(), 1.0, 1.5 / 60.0);
}

TEST_F(ScriptRunTest, FailuresLogTheLineAndStopTheRun) {
  struct Case {
    const char* script;
    const char* failure;
  };
  const Case cases[] = {
      {"wait 0.1\nwaitfor Popup/Input 3", "line 2: waitfor Popup/Input: still not active after 3 s"},
      {"waitfor Title/Missing 1", "line 1: waitfor Title/Missing: never appeared after 1 s"},
      {"click Title/Nowhere", "line 1: click Title/Nowhere: no such node"},
      {"click Title/Start", "line 1: click Title/Start: the node is not active"},
      {"type early", "line 1: type early: no input field has the focus"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case needs its own engine, because a failed run makes the engine quit. The new host's
    // clock also starts afresh, which the 60 s cap relies on.
    MakeScene();
    base::LogCapture log;
    EXPECT_EQ(Run(c.script, 60.0), ScriptRunner::State::Failed);
    EXPECT_NE(runner->Failure().find(c.failure), std::string::npos) << runner->Failure();
    EXPECT_TRUE(log.Contains(c.failure, base::LogLevel::Error));
    host->Step(1.0 / 60.0);
    EXPECT_TRUE(host->GetEngine().IsQuitting());
  }
}

TEST_F(ScriptRunTest, ClicksGoThroughTheHitTest) {
  // Anchors from (0, 0) to (1, 1) stretch it over the whole of Title. It is created after the
  // buttons, so it lies over Covered and takes the press.
  engine::Node* cover = engine::UiBuilder::CreateRect(host->GetEngine().FindByPath("Title"), "Cover",
                                                      {0, 0}, {1, 1}, {}, {});
  cover->AddComponent<engine::Image>();
  EXPECT_EQ(Run("click Title/Covered"), ScriptRunner::State::Failed);
  EXPECT_NE(runner->Failure().find("Cover"), std::string::npos) << runner->Failure();
}

}  // namespace
