/*
 * Links nested tasks into one chain and hands their waits to the scheduler. Awaiting a task runs
 * the child at once with the parent as its continuation, and the child's end resumes that parent.
 * All tasks of a chain share one CoroutineState, whose current handle follows the innermost
 * running task.
 */
#include "engine/Coroutine.h"

#include "engine/CoroutineScheduler.h"

namespace engine {

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    // A task owns its frame, so the old one is destroyed before the new handle is taken, and the
    // source is emptied to prevent a second destroy.
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  // Only the outermost task has no continuation, so its end finishes the whole coroutine.
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  auto& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->current = handle_;
  return handle_;
}

void Task::await_resume() {
  // An exception stored in the child surfaces in the parent at its co_await.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

namespace {
void SuspendOn(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> cond) {
  CoroutineState* s = h.promise().state;
  if (s && s->scheduler) s->scheduler->Suspend(s, kind, seconds, std::move(cond));
}
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const noexcept {
  SuspendOn(h, WaitKind::Seconds, seconds, {});
}
void WaitForSecondsRealtime::await_suspend(Task::Handle h) const noexcept {
  SuspendOn(h, WaitKind::Realtime, seconds, {});
}
void NextFrame::await_suspend(Task::Handle h) const noexcept {
  SuspendOn(h, WaitKind::Frame, 0.0, {});
}
void WaitForEndOfFrame::await_suspend(Task::Handle h) const noexcept {
  SuspendOn(h, WaitKind::EndOfFrame, 0.0, {});
}
void WaitUntil::await_suspend(Task::Handle h) noexcept {
  SuspendOn(h, WaitKind::Until, 0.0, std::move(condition));
}
void WaitWhile::await_suspend(Task::Handle h) noexcept {
  SuspendOn(h, WaitKind::While, 0.0, std::move(condition));
}

}  // namespace engine
