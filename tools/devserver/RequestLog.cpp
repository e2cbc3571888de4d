/*
 * Keeps a bounded in-memory queue of received requests. Add masks and trims its own copy before it
 * takes the lock, so that work holds up no other caller. An entry is then known by its sequence
 * number, first_ plus its index; eviction and Clear move first_ forward, so SetStatus can tell
 * that an entry has gone.
 */
#include "tools/devserver/RequestLog.h"

#include <string.h>
#include <strings.h>

#include <string_view>

#include "base/Json.h"

namespace devserver {
namespace {

constexpr const char* kSecretKeys[] = {"auth_id", "token"};

void TakeSecretsOut(LoggedRequest& request) {
  for (auto& [name, value] : request.headers) {
    if (strcasecmp(name.c_str(), "Authorization") != 0) continue;
    // The scheme stays readable: "Bearer abc" becomes "Bearer " plus the mark of "abc". A value
    // without a space is marked whole.
    size_t space = value.find(' ');
    value = space == std::string::npos ? LoggedRequest::Mark(value)
                                       : value.substr(0, space + 1) + LoggedRequest::Mark(value.substr(space + 1));
  }
  // A save body is tens of KB with a quote every few bytes, where find() stops at each; memmem
  // does not.
  auto holds = [&](std::string_view key) {
    return memmem(request.body.data(), request.body.size(), key.data(), key.size()) != nullptr;
  };
  if (!holds("\"auth_id\"") && !holds("\"token\"")) return;
  auto json = base::ParseJson(request.body);
  if (!json || !json->is_object()) return;
  for (const char* key : kSecretKeys) {
    auto it = json->find(key);
    if (it != json->end() && it->is_string()) *it = LoggedRequest::Mark(it->get<std::string>());
  }
  request.body = base::WriteJson(*json);
}

}  // namespace

size_t RequestLog::Add(LoggedRequest request) {
  request.bodySize = request.body.size();
  // Comes after bodySize is taken, as it may rewrite the body, and before the cut, as a truncated
  // body would no longer parse.
  TakeSecretsOut(request);
  if (request.body.size() > bodyLimit_) request.body.resize(bodyLimit_);
  // The server caps headers too; the log keeps a bounded copy whatever it is given.
  if (request.headers.size() > kHeaderLimit) request.headers.resize(kHeaderLimit);
  for (auto& [name, value] : request.headers) {
    if (name.size() > kHeaderValueLimit) name.resize(kHeaderValueLimit);
    if (value.size() > kHeaderValueLimit) value.resize(kHeaderValueLimit);
  }
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(request));
  // A limit of 0 keeps every entry.
  while (limit_ > 0 && entries_.size() > limit_) {
    entries_.pop_front();
    ++first_;
  }
  return first_ + entries_.size() - 1;
}

void RequestLog::SetStatus(size_t sequence, int status) {
  std::lock_guard lock(mutex_);
  // The first test also keeps the unsigned subtraction from wrapping for an evicted entry.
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
