/*
 * Owns the started coroutines and moves each from one wait to the next. Start takes over a Task's
 * frame, runs it to its first suspension and returns an id; a wait then reports through Suspend
 * what it is waiting for, and ResumeFrame or ResumeEndOfFrame calls Resume once that is due.
 * Finish destroys the frames but leaves the state in states_, marked finished, until Compact
 * erases it when no step is under way, so the steps can go by index while coroutines start and
 * stop others.
 */
#include "engine/CoroutineScheduler.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Clock.h"
#include "engine/Component.h"

namespace engine {
namespace {
// Float deltas summed over many frames; a wait that is due up to this much early counts as due.
constexpr double kTimeSlack = 1e-9;
}  // namespace

CoroutineScheduler::CoroutineScheduler(const Clock& clock) : clock_(clock) {}

CoroutineScheduler::~CoroutineScheduler() { StopEverything(); }

Coroutine CoroutineScheduler::Start(Task task, Component* host) {
  Task::Handle h = task.Release();
  if (!h) return {};
  auto owned = std::make_unique<CoroutineState>();
  CoroutineState* s = owned.get();
  s->id = ++lastId_;
  s->host = host;
  s->scheduler = this;
  s->root = h;
  s->current = h;
  h.promise().state = s;
  if (host) ++host->coroutineCount_;
  // The state is stored before the first run, so the coroutine can already be found by its id, and
  // s stays valid when states_ grows because the vector holds pointers.
  states_.push_back(std::move(owned));
  Resume(s);
  return Coroutine{s->id};
}

void CoroutineScheduler::Suspend(CoroutineState* s, WaitKind kind, double seconds,
                                 std::function<bool()> cond) {
  s->wait = kind;
  s->frame = clock_.FrameCount();
  s->condition = std::move(cond);
  switch (kind) {
    case WaitKind::Seconds: s->until = clock_.Time() + seconds; break;
    case WaitKind::Realtime: s->until = clock_.UnscaledTime() + seconds; break;
    case WaitKind::EndOfFrame:
      // A wait begun inside the end-of-frame step is put off by one frame: made in frame 7 it
      // records 8, and the step skips it while 8 > 7.
      if (inEndOfFrame_) s->frame += 1;
      break;
    default: break;
  }
}

void CoroutineScheduler::Resume(CoroutineState* s) {
  s->running = true;
  // Cleared so that a value still None after resume() shows that no engine wait was reached.
  s->wait = WaitKind::None;
  s->condition = nullptr;
  s->current.resume();
  s->running = false;
  if (!s->done && s->wait == WaitKind::None) {
    // Suspended on something that is not an engine wait: treat it as one frame.
    s->wait = WaitKind::Frame;
    s->frame = clock_.FrameCount();
  }
  if (s->done) {
    if (s->root && s->root.promise().exception) {
      try {
        std::rethrow_exception(s->root.promise().exception);
      } catch (const std::exception& e) {
        // Describe has to come before Finish, which clears the host it names.
        base::Log::Exception(Describe(s) + ": " + e.what());
      } catch (...) {
        base::Log::Exception(Describe(s) + ": unknown exception");
      }
    }
    Finish(s);
  } else if (s->stopRequested) {
    Finish(s);
  }
}

void CoroutineScheduler::Finish(CoroutineState* s) {
  // Destroying the frames runs the destructors of locals, which may call back in here; finished is
  // set and the handles are cleared first, so that a nested call returns at once.
  if (s->finished) return;
  s->finished = true;
  if (s->host) {
    --s->host->coroutineCount_;
    s->host = nullptr;
  }
  Task::Handle root = s->root;
  s->root = {};
  s->current = {};
  s->condition = nullptr;
  if (root) root.destroy();  // destroys nested frames too: each is owned by its awaiting frame
}

bool CoroutineScheduler::Stop(Coroutine c) {
  if (!c) return false;
  for (auto& owned : states_) {
    CoroutineState* s = owned.get();
    if (s->id != c.id) continue;
    if (s->finished) return false;
    if (s->running) {
      // Running right now (it stops itself or its host): end it when it next suspends.
      s->stopRequested = true;
      // The host is let go now, so its count drops at once and no pointer to it stays behind; a
      // second Stop finds no host and does not count down twice.
      if (s->host) {
        --s->host->coroutineCount_;
        s->host = nullptr;
      }
    } else {
      Finish(s);
    }
    return true;
  }
  return false;
}

void CoroutineScheduler::StopAll(Component* host) {
  if (!host || host->coroutineCount_ == 0) return;
  size_t n = states_.size();
  for (size_t i = 0; i < n && host->coroutineCount_ > 0; ++i) {
    CoroutineState* s = states_[i].get();
    if (s->host == host && !s->finished) Stop(Coroutine{s->id});
  }
}

void CoroutineScheduler::StopEverything() {
  ++iterating_;
  // The size is read anew each time, so coroutines started by destructors during the walk are
  // stopped too.
  for (size_t i = 0; i < states_.size(); ++i) {
    CoroutineState* s = states_[i].get();
    if (!s->finished) Stop(Coroutine{s->id});
  }
  --iterating_;
  Compact();
}

bool CoroutineScheduler::IsRunning(Coroutine c) const {
  for (const auto& s : states_) {
    if (s->id == c.id) return !s->finished && !s->stopRequested;
  }
  return false;
}

size_t CoroutineScheduler::Count() const {
  return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
    return !s->finished && !s->stopRequested;
  }));
}

void CoroutineScheduler::ResumeFrame() {
  ++iterating_;
  const int64_t frame = clock_.FrameCount();
  const size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    CoroutineState* s = states_[i].get();
    // A wait does not end here in the frame it began in: one made in frame 7 with 0 seconds is
    // first looked at in frame 8.
    if (s->finished || s->running || s->frame >= frame) continue;
    bool due = false;
    switch (s->wait) {
      case WaitKind::Seconds: due = clock_.Time() + kTimeSlack >= s->until; break;
      case WaitKind::Realtime: due = clock_.UnscaledTime() + kTimeSlack >= s->until; break;
      case WaitKind::Frame: due = true; break;
      case WaitKind::Until:
      case WaitKind::While:
        try {
          bool value = s->condition && s->condition();
          due = s->wait == WaitKind::Until ? value : !value;
        } catch (const std::exception& e) {
          base::Log::Exception(Describe(s) + " (wait condition): " + e.what());
          Finish(s);
        } catch (...) {
          base::Log::Exception(Describe(s) + " (wait condition): unknown exception");
          Finish(s);
        }
        break;
      case WaitKind::None:
      case WaitKind::EndOfFrame: break;
    }
    if (due && !s->finished) Resume(s);
  }
  --iterating_;
  Compact();
}

void CoroutineScheduler::ResumeEndOfFrame() {
  inEndOfFrame_ = true;
  ++iterating_;
  const int64_t frame = clock_.FrameCount();
  const size_t n = states_.size();
  for (size_t i = 0; i < n; ++i) {
    CoroutineState* s = states_[i].get();
    if (s->finished || s->running || s->wait != WaitKind::EndOfFrame || s->frame > frame) continue;
    Resume(s);
  }
  --iterating_;
  inEndOfFrame_ = false;
  Compact();
}

void CoroutineScheduler::Compact() {
  if (iterating_ > 0) return;
  std::erase_if(states_, [](const auto& s) { return s->finished; });
}

std::string CoroutineScheduler::Describe(const CoroutineState* s) const {
  return std::string("Coroutine of ") + (s->host ? s->host->TypeName() : "the engine");
}

}  // namespace engine
