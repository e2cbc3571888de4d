/*
 * Plays queued faults back first in, first out per path: Add appends a batch, and each Take uses
 * up one call of the front batch, all under one mutex.
 */
#include "tools/devserver/FaultTable.h"

namespace devserver {

void FaultTable::Add(const std::string& path, const Fault& fault, int count) {
  if (count <= 0) return;
  std::lock_guard lock(mutex_);
  faults_[path].push_back({fault, count});
}

std::optional<Fault> FaultTable::Take(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = faults_.find(path);
  if (it == faults_.end() || it->second.empty()) return std::nullopt;
  Entry& entry = it->second.front();
  Fault fault = entry.fault;
  if (--entry.remaining == 0) it->second.pop_front();
  // Keeps used-up paths from piling up.
  if (it->second.empty()) faults_.erase(it);
  return fault;
}

void FaultTable::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

}  // namespace devserver
