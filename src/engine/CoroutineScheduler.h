#pragma once
// Runs the coroutines of an engine: starts them, resumes them in the frame's coroutine step and
// its end-of-frame step, stops them by handle or by host component.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Coroutine.h"

namespace engine {

class Clock;
class Component;

enum class WaitKind { None, Seconds, Realtime, Frame, EndOfFrame, Until, While };

// One started coroutine: its outermost frame, the innermost frame to resume and what it waits
// for. Shared by every frame of a nested chain.
struct CoroutineState {
  uint64_t id = 0;
  Component* host = nullptr;
  CoroutineScheduler* scheduler = nullptr;
  Task::Handle root;
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0.0;
  int64_t frame = 0;  // frame in which the wait began (end of frame: the frame to end)
  std::function<bool()> condition;
  bool done = false;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

class CoroutineScheduler {
 public:
  explicit CoroutineScheduler(const Clock& clock);
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs `task` to its first suspension at once. `host` may be null (an engine-owned coroutine).
  Coroutine Start(Task task, Component* host);
  bool Stop(Coroutine c);
  void StopAll(Component* host);
  void StopEverything();
  bool IsRunning(Coroutine c) const;
  size_t Count() const;

  // The frame steps (Engine::Frame).
  void ResumeFrame();
  void ResumeEndOfFrame();

  // Used by the waits.
  void Suspend(CoroutineState* s, WaitKind kind, double seconds, std::function<bool()> cond);

 private:
  void Resume(CoroutineState* s);
  void Finish(CoroutineState* s);
  void Compact();
  std::string Describe(const CoroutineState* s) const;

  const Clock& clock_;
  std::vector<std::unique_ptr<CoroutineState>> states_;
  uint64_t lastId_ = 0;
  int iterating_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
