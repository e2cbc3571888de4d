#pragma once
// How many objects of a kind exist in the process, for per-frame scans that can be skipped
// outright when there is none (the animators' step, the canvases' walk). A class holds a
// `InstanceCount<Class>` member: made, copied or destroyed with its owner, subclasses included.
#include <atomic>

namespace engine {

template <class T>
class InstanceCount {
 public:
  InstanceCount() { ++count_; }
  InstanceCount(const InstanceCount&) { ++count_; }
  InstanceCount& operator=(const InstanceCount&) { return *this; }
  ~InstanceCount() { --count_; }

  static int Count() { return count_.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<int> count_{0};
};

}  // namespace engine
