#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace platform {
namespace {

// -1: no override, 0: unreachable, 1: reachable.
std::atomic<int> overrideState{-1};

}  // namespace

bool NetworkReachability::IsReachable() {
  int state = overrideState.load();
  if (state >= 0) return state == 1;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool reachable = false;
  for (ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
    if (!a->ifa_addr) continue;
    int family = a->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    unsigned flags = a->ifa_flags;
    reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable;
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
  overrideState.store(reachable ? (*reachable ? 1 : 0) : -1);
}

std::optional<bool> NetworkReachability::Override() {
  int state = overrideState.load();
  if (state < 0) return std::nullopt;
  return state == 1;
}

}  // namespace platform
