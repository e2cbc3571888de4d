#pragma once
// Timed sequences as C++20 coroutines.
//
//   engine::Task Blink(Node* n) {
//     co_await engine::WaitForSeconds{0.5};          // scaled time
//     co_await engine::WaitForSecondsRealtime{0.2};  // real time; 0 or less does not suspend
//     co_await engine::NextFrame{};                  // the next frame's coroutine step
//     co_await engine::WaitForEndOfFrame{};          // after render, this frame
//     co_await engine::WaitUntil{[&] { return ready; }};  // true at once: no suspension
//     co_await Other();                              // nested: runs to its end, then back here
//   }
//   Coroutine c = component->StartCoroutine(Blink(node));  // runs to the first suspension now
//
// A Task does nothing until it is started by a component or awaited by another Task. Waits
// other than the end of frame are resumed in the coroutine step of a later frame (never in the
// frame the wait began). Stopping a coroutine destroys its frames at once (locals' destructors
// run); when it is running at that moment it is destroyed as soon as it next suspends. An
// exception escaping a coroutine ends it and is logged; it never leaves the engine.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class CoroutineScheduler;
struct CoroutineState;

class Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    CoroutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Task() = default;
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a Task runs it as a nested coroutine of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

  // Hands the coroutine over to the caller (the scheduler).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

// Handle of a started coroutine; 0 is "none". Stopping an ended one does nothing.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

// ---- waits --------------------------------------------------------------------------------

struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return seconds <= 0.0; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resume in the next frame's coroutine step (the "yield null" of a frame loop).
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Resume after this frame's render step (the next frame's, when awaited from that step).
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Suspend until `condition` returns true; it is tested at once and then once per frame.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

// Suspend while `condition` returns true; tested at once and then once per frame.
struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Task::Handle h) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
