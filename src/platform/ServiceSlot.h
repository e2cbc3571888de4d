#pragma once
// The process-wide instance of one outside-service interface: the Linux stand-in until a test (or
// a port to a real SDK) installs another. Main thread only.
#include <memory>
#include <utility>

namespace platform {

template <class Interface, class StandIn>
class ServiceSlot {
 public:
  static Interface& Get() {
    auto& slot = Holder();
    if (!slot) slot = std::make_unique<StandIn>();
    return *slot;
  }
  // Replaces the instance (nullptr: a fresh stand-in on next use); returns the previous one.
  static std::unique_ptr<Interface> Install(std::unique_ptr<Interface> service) {
    return std::exchange(Holder(), std::move(service));
  }

 private:
  static std::unique_ptr<Interface>& Holder() {
    static std::unique_ptr<Interface> slot;
    return slot;
  }
};

}  // namespace platform
