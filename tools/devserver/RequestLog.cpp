#include "tools/devserver/RequestLog.h"

namespace devserver {

size_t RequestLog::Add(LoggedRequest request) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(request));
  while (limit_ > 0 && entries_.size() > limit_) {
    entries_.pop_front();
    ++first_;
  }
  return first_ + entries_.size() - 1;
}

void RequestLog::SetStatus(size_t sequence, int status) {
  std::lock_guard lock(mutex_);
  if (sequence < first_ || sequence - first_ >= entries_.size()) return;
  entries_[sequence - first_].status = status;
}

std::vector<LoggedRequest> RequestLog::Entries() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  first_ += entries_.size();
  entries_.clear();
}

}  // namespace devserver
