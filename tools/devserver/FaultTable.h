#pragma once
// Faults waiting per path, each for a number of calls. Thread-safe.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "tools/devserver/Fault.h"

namespace devserver {

class FaultTable {
 public:
  // Queues `fault` for the next `count` calls of `path` (after the faults already queued for it).
  void Add(const std::string& path, const Fault& fault, int count);
  // The fault for this call of `path`, counting it off; none when nothing is queued.
  std::optional<Fault> Take(const std::string& path);
  void Clear();

 private:
  struct Entry {
    Fault fault;
    int remaining = 0;
  };
  std::mutex mutex_;
  std::map<std::string, std::deque<Entry>> faults_;
};

}  // namespace devserver
