/*
 * Drives the script from a per-frame hook: Update takes steps from the list until one has to wait,
 * a second acting step comes up, or the run ends. Run reports whether the current step is
 * complete, and the state tells a completed step from one that failed or quit. Timed steps measure
 * from the moment they were first reached, kept in stepStart_. UI steps go through the engine's
 * UiSystem.
 */
#include "engine/ScriptRunner.h"

#include <cstdio>

#include "base/Log.h"
#include "engine/UiSystem.h"

namespace engine {
namespace {

std::string SecondsText(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", seconds);
  return buffer;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Script script, std::filesystem::path screenshotDir)
    : engine_(engine), script_(std::move(script)), screenshotDir_(std::move(screenshotDir)) {
  // The hook captures this, so the runner must stay at one address and the destructor must remove
  // the hook; the engine has to outlive the runner.
  hook_ = engine_.AddFrameHook(FramePhase::PreUpdate, [this] { Update(); });
}

ScriptRunner::~ScriptRunner() { engine_.RemoveFrameHook(hook_); }

void ScriptRunner::Fail(const ScriptStep& step, const std::string& why) {
  failure_ = "script " + script_.Source() + " line " + std::to_string(step.line) + ": " +
             Script::OpName(step.op) + (step.text.empty() ? "" : " " + step.text) + ": " + why;
  base::Log::Error(failure_);
  state_ = State::Failed;
  // A failure quits the engine whatever SetQuitAtEnd was given.
  engine_.Quit();
}

void ScriptRunner::Finish() {
  state_ = State::Finished;
  if (quitAtEnd_) engine_.Quit();
}

void ScriptRunner::Update() {
  if (state_ != State::Running) return;
  double now = engine_.GetClock().UnscaledTime();
  bool acted = false;
  while (index_ < script_.Steps().size() && state_ == State::Running) {
    const ScriptStep& step = script_.Steps()[index_];
    bool acting = step.op == ScriptOp::Click || step.op == ScriptOp::Type ||
                  step.op == ScriptOp::Back || step.op == ScriptOp::Screenshot;
    // Only a second acting step is held back. A wait or waitfor after a click is still looked at
    // in the same frame.
    if (acting && acted) return;  // next frame
    // Negative means the step has not begun. Overshoot is not carried over: with frames of 0.3 s,
    // two "wait 1" steps begun at 0 end at 1.2 and 2.4.
    if (stepStart_ < 0.0) stepStart_ = now;
    if (!Run(step, now, acted)) return;
    // Run also returns true after a failure; leaving before the increment keeps CurrentLine on the
    // failing step.
    if (state_ != State::Running) return;
    ++index_;
    stepStart_ = -1.0;
  }
  if (state_ == State::Running && index_ >= script_.Steps().size()) Finish();
}

bool ScriptRunner::Run(const ScriptStep& step, double now, bool& acted) {
  double elapsed = now - stepStart_;
  std::string error;
  switch (step.op) {
    case ScriptOp::Wait:
      // The small tolerance keeps frame times that add up to just under the duration from costing
      // another frame.
      return elapsed + 1e-9 >= step.seconds;
    case ScriptOp::WaitFor: {
      Node* node = engine_.FindByPath(step.text);
      if (node && node->activeInHierarchy()) {
        // A launch benchmark times the run by this line.
        base::Log::Info("script: " + step.text + " is active");
        return true;
      }
      if (elapsed + 1e-9 >= step.seconds) {
        Fail(step, std::string(node ? "still not active" : "never appeared") + " after " +
                       SecondsText(step.seconds) + " s");
      }
      return false;
    }
    case ScriptOp::Quit:
      state_ = State::Finished;
      engine_.Quit();
      return true;
    default:
      break;
  }

  // Set before the outcome is known, so even a skipped screenshot uses up the frame's one action.
  acted = true;
  UiSystem* ui = UiSystem::Of(&engine_);
  if (!ui) {
    Fail(step, "the engine has no UI system to drive");
    return true;
  }
  bool ok = true;
  switch (step.op) {
    case ScriptOp::Click: {
      Node* node = engine_.FindByPath(step.text);
      // Looked up before clicking so that a missing node and an inactive one get their own
      // messages.
      if (!node) {
        Fail(step, "no such node");
        return true;
      }
      if (!node->activeInHierarchy()) {
        Fail(step, "the node is not active");
        return true;
      }
      UiResult result = ui->ClickPath(step.text);  // the real hit test
      ok = result.ok;
      error = result.error;
      break;
    }
    case ScriptOp::Type:
      ok = ui->TypeText(step.text);
      if (!ok) error = "no input field has the focus";
      break;
    case ScriptOp::Back:
      ui->BackKeyDown();
      ui->BackKeyUp();
      break;
    case ScriptOp::Screenshot: {
      if (screenshotDir_.empty()) {
        base::Log::Warning("script: no screenshots folder; skipped " + step.text);
        return true;
      }
      // The name was checked at parse time: a plain file name, so the file stays in the folder.
      std::filesystem::path file = screenshotDir_ / (step.text + ".png");
      ok = ui->Screenshot(file.string());
      if (ok) {
        base::Log::Info("script: screenshot " + file.string());
      } else {
        error = "could not write " + file.string();
      }
      break;
    }
    default:
      break;
  }
  if (!ok) Fail(step, error.empty() ? "refused" : error);
  return true;
}

}  // namespace engine
