#pragma once
// The requests the server received, oldest first, up to a limit. Thread-safe.
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "tools/devserver/LoggedRequest.h"

namespace devserver {

class RequestLog {
 public:
  explicit RequestLog(size_t limit) : limit_(limit) {}
  // Appends and returns the entry's sequence number (for SetStatus).
  size_t Add(LoggedRequest request);
  void SetStatus(size_t sequence, int status);
  std::vector<LoggedRequest> Entries() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  size_t limit_;
  size_t first_ = 0;  // sequence number of entries_.front()
  std::deque<LoggedRequest> entries_;
};

}  // namespace devserver
