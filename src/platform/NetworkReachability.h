#pragma once
// Whether the device has a network to reach the internet through: some interface other than
// loopback that is up and has an address. Like a phone's reachability flag it says nothing about
// whether a given server answers. Tests (and a run against a server on this machine with no
// network) set an override. The answer is kept and asked again off the calling thread once it is
// a second old, so it may be a moment behind a change.
#include <optional>

namespace platform {

class NetworkReachability {
 public:
  static bool IsReachable();
  // nullopt returns to the real query.
  static void SetOverride(std::optional<bool> reachable);
  static std::optional<bool> Override();
};

}  // namespace platform
