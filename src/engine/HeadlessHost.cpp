/*
 * Drives an engine by hand: Step moves the clock that the engine reads, then runs one frame, and
 * the Run methods repeat that until done or quitting.
 */
#include "engine/HeadlessHost.h"

#include <cmath>

namespace engine {

HeadlessHost::HeadlessHost()
    : engine_([this] { return now_; }), ui_(std::make_unique<UiSystem>(engine_)) {}

// Nodes go first (their components may still ask for the UI system), then the UI system.
HeadlessHost::~HeadlessHost() { engine_.Shutdown(); }

void HeadlessHost::Start(int sceneIndex) {
  engine_.LoadSceneNow(sceneIndex);
  engine_.PostAppEvent(AppEvent::Resume);
}

void HeadlessHost::Step(double dt) {
  // A negative step counts as zero, so Step cannot turn the clock back.
  now_ += dt < 0.0 ? 0.0 : dt;
  engine_.Frame();
}

double HeadlessHost::DefaultStep() const {
  int fps = engine_.TargetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

int HeadlessHost::RunFrames(int frames, double step) {
  if (step <= 0.0) step = DefaultStep();
  int run = 0;
  while (run < frames && !engine_.IsQuitting()) {
    Step(step);
    ++run;
  }
  return run;
}

int HeadlessHost::RunSeconds(double seconds, double step) {
  if (step <= 0.0) step = DefaultStep();
  // The small subtraction absorbs rounding: a quotient of 120.0000000001 gives 120 frames, not
  // 121.
  int frames = static_cast<int>(std::ceil(seconds / step - 1e-9));
  return RunFrames(frames, step);
}

}  // namespace engine
