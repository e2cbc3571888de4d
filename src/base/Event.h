#pragma once
// Listener lists: add, remove by handle, remove all, invoke over a snapshot (a listener may add or
// remove listeners, including itself, while the list is being invoked; changes apply to the next
// invocation, and a listener removed during an invocation is not called after its removal).
//
// Subscribe() ties a listener to an owner: it returns a Subscription that removes the listener
// when it is destroyed or reset, so a view that keeps it as a member stops listening with it. A
// subscription that outlives its list does nothing. Copying a subscription copies nothing (a
// cloned component subscribes on its own); a copied list has its own copies of the listeners.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace base {

using ListenerId = uint64_t;

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription&) {
    Reset();
    return *this;
  }
  Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      cancel_ = std::exchange(other.cancel_, nullptr);
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  // Removes the listener now (once).
  void Reset() {
    if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
  }
  bool Active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event& other) : state_(std::make_shared<State>(*other.state_)) {}
  Event& operator=(const Event& other) {
    if (this != &other) *state_ = *other.state_;
    return *this;
  }

  ListenerId Add(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{++state_->lastId, std::move(listener), true});
    state_->entries.push_back(entry);
    return entry->id;
  }

  // Adds the listener for as long as the returned subscription lives.
  [[nodiscard]] Subscription Subscribe(Listener listener) {
    const ListenerId id = Add(std::move(listener));
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  bool Remove(ListenerId id) { return state_->Remove(id); }

  void RemoveAll() {
    for (auto& e : state_->entries) e->alive = false;
    state_->entries.clear();
  }

  size_t Count() const { return state_->entries.size(); }
  bool Empty() const { return state_->entries.empty(); }

  void Invoke(Args... args) const {
    auto snapshot = state_->entries;
    for (const auto& e : snapshot) {
      if (e->alive && e->fn) e->fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool alive;
  };
  struct State {
    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId lastId = 0;

    State() = default;
    // A copy gets entries of its own: removing a listener from one list leaves the other's.
    State(const State& other) : lastId(other.lastId) {
      for (const auto& e : other.entries) entries.push_back(std::make_shared<Entry>(*e));
    }
    State& operator=(const State& other) {
      if (this != &other) *this = State(other);
      return *this;
    }
    State& operator=(State&&) = default;

    bool Remove(ListenerId id) {
      auto it = std::find_if(entries.begin(), entries.end(), [id](const auto& e) { return e->id == id; });
      if (it == entries.end()) return false;
      (*it)->alive = false;
      entries.erase(it);
      return true;
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace base
