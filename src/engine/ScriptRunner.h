#pragma once
// Runs a Script on an engine, one step after another, from the engine's PreUpdate hook (after the
// clock advanced and the web completions ran, before the frame's updates). Waits count the
// engine's unscaled time, so a headless run steps through them without sleeping.
//
// At most one acting step (click, type, back, screenshot) runs per frame, so what it caused is
// seen by the frame's updates before the next step. A step that cannot be done fails the script:
// an error log line naming the file, the line and the reason, and State() Failed. `quit` and the
// end of the script ask the engine to quit.
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Script.h"

namespace engine {

class ScriptRunner {
 public:
  enum class State { Running, Finished, Failed };

  // Screenshots go to `screenshotDir` (made when needed); with an empty one they are skipped
  // with a warning.
  ScriptRunner(Engine& engine, Script script, std::filesystem::path screenshotDir = {});
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  State GetState() const { return state_; }
  bool Done() const { return state_ != State::Running; }
  // The log line of the failure.
  const std::string& Failure() const { return failure_; }
  size_t CurrentStep() const { return index_; }
  // The file line of the step being run (0 once the script ended).
  int CurrentLine() const {
    return index_ < script_.Steps().size() ? script_.Steps()[index_].line : 0;
  }
  // Whether the engine should quit when the script ends (default true).
  void SetQuitAtEnd(bool quit) { quitAtEnd_ = quit; }

  // What the hook calls each frame; public for callers that drive it themselves.
  void Update();

 private:
  void Fail(const ScriptStep& step, const std::string& why);
  void Finish();
  // True when the step is complete (the runner then moves on).
  bool Run(const ScriptStep& step, double now, bool& acted);

  Engine& engine_;
  Script script_;
  std::filesystem::path screenshotDir_;
  FrameHook hook_;
  size_t index_ = 0;
  double stepStart_ = -1.0;
  State state_ = State::Running;
  std::string failure_;
  bool quitAtEnd_ = true;
};

}  // namespace engine
