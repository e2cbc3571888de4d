#pragma once
// HeadlessHost: runs an engine without a display on an injected real clock that only moves when
// the host says so. What the tests, the benchmarks and the headless game run on.
//
//   HeadlessHost host;
//   host.GetEngine().RegisterScene(0, BuildTitle);
//   host.Start(0);            // scene 0 built and woken, one resume queued (as a phone does)
//   host.RunSeconds(2.0);     // frames at 1 / target frame rate
//   host.Step(0.25);          // one frame 0.25 s after the last
//   host.GetUi().ClickPath("Title/GuestLogin");
//   host.Screenshot(TAVRIN_BUILD_DIR "/screenshots/title.png");
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/UiSystem.h"

namespace engine {

class HeadlessHost {
 public:
  HeadlessHost();
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  Engine& GetEngine() { return engine_; }
  // The canvas side: screen (720 x 1280 by default), input, back key, click by path.
  UiSystem& GetUi() { return *ui_; }
  // Draws the current state offscreen and writes a PNG (folders made); false on failure.
  bool Screenshot(const std::string& path) { return ui_->Screenshot(path); }

  // Loads `sceneIndex` at once and queues the resume the platform sends right after start.
  void Start(int sceneIndex);
  // Moves the real clock by `dt` seconds and runs one frame.
  void Step(double dt);
  // Runs `frames` frames `step` seconds apart (0: 1 / target frame rate); stops after the frame
  // that delivered a quit. Returns the frames run.
  int RunFrames(int frames, double step = 0.0);
  // Runs frames `step` apart until `seconds` of real time have passed.
  int RunSeconds(double seconds, double step = 0.0);
  // Real time passes with no frame (a stall, or the app in the background).
  void AdvanceRealTime(double dt) { now_ += dt; }
  double RealTime() const { return now_; }

  void Pause() { engine_.PostAppEvent(AppEvent::Pause); }
  void Resume() { engine_.PostAppEvent(AppEvent::Resume); }

 private:
  double DefaultStep() const;

  double now_ = 0.0;
  Engine engine_;
  std::unique_ptr<UiSystem> ui_;
};

}  // namespace engine
