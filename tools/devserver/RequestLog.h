#pragma once
// The newest requests the server received, oldest first, up to a limit, with their secrets
// replaced by marks (see LoggedRequest), bodies cut to a size and at most kHeaderLimit headers of
// at most kHeaderValueLimit bytes each. Thread-safe.
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "tools/devserver/LoggedRequest.h"

namespace devserver {

class RequestLog {
 public:
  static constexpr size_t kHeaderLimit = 100;
  static constexpr size_t kHeaderValueLimit = 1024;

  RequestLog(size_t limit, size_t bodyLimit) : limit_(limit), bodyLimit_(bodyLimit) {}
  // Takes the secrets out, cuts the body, appends and returns the entry's sequence number (for
  // SetStatus).
  size_t Add(LoggedRequest request);
  void SetStatus(size_t sequence, int status);
  std::vector<LoggedRequest> Entries() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  size_t limit_;
  size_t bodyLimit_;
  size_t first_ = 0;  // sequence number of entries_.front()
  std::deque<LoggedRequest> entries_;
};

}  // namespace devserver
