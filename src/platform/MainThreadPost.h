#pragma once
// Delivers a stand-in's answer the way an SDK does: later, on the main thread. With an engine it
// is a delayed call on the engine's real time (so tests step it); without one it runs at once.
#include <functional>

namespace platform {

class MainThreadPost {
 public:
  static void After(double seconds, std::function<void()> fn);
};

}  // namespace platform
