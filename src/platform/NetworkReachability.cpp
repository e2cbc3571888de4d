#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace platform {
namespace {

// -1: no override, 0: unreachable, 1: reachable.
std::atomic<int> overrideState{-1};

bool AnyInterfaceUp() {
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

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Asking the interfaces means a dump of the kernel's address table, a few hundred microseconds,
// and the question comes before every request and every few seconds of play. So the answer is
// kept, and once it is a second old the next question has a thread of this class's own ask
// again, while it gets the answer kept: like a phone's reachability flag, it may be a moment
// behind. Only the very first question waits for the interfaces.
class InterfacePoller {
 public:
  ~InterfacePoller() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  bool Answer() {
    const int known = known_.load(std::memory_order_acquire);
    if (known < 0) {
      const bool up = AnyInterfaceUp();
      answeredAt_ = NowMs();
      known_.store(up ? 1 : 0, std::memory_order_release);
      return up;
    }
    if (NowMs() - answeredAt_.load(std::memory_order_relaxed) >= kFreshMs) AskAgain();
    return known == 1;
  }

 private:
  static constexpr int64_t kFreshMs = 1000;

  void AskAgain() {
    std::lock_guard lock(mutex_);
    if (asked_ || stopping_) return;
    asked_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || asked_; });
      if (stopping_) return;
      lock.unlock();
      const bool up = AnyInterfaceUp();
      lock.lock();
      known_.store(up ? 1 : 0, std::memory_order_release);
      answeredAt_ = NowMs();
      asked_ = false;
    }
  }

  std::atomic<int> known_{-1};  // -1 until first asked
  std::atomic<int64_t> answeredAt_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool asked_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

InterfacePoller& Poller() {
  static InterfacePoller poller;
  return poller;
}

}  // namespace

bool NetworkReachability::IsReachable() {
  int state = overrideState.load();
  if (state >= 0) return state == 1;
  return Poller().Answer();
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
