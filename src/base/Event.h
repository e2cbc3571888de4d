#pragma once
// Listener lists: add, remove by handle, remove all, invoke over a snapshot (a listener may add or
// remove listeners, including itself, while the list is being invoked; changes apply to the next
// invocation, and a listener removed during an invocation is not called after its removal).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace base {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId Add(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(listener), true});
    entries_.push_back(entry);
    return entry->id;
  }

  bool Remove(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return false;
    (*it)->alive = false;
    entries_.erase(it);
    return true;
  }

  void RemoveAll() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }

  size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

  void Invoke(Args... args) const {
    auto snapshot = entries_;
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
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId lastId_ = 0;
};

}  // namespace base
