#pragma once
// The in-house service library's small HTTP client: one JSON POST without any credentials, its
// outcome handed to a callback as (success, text): the body on success, the status as decimal
// text on an error, "NetworkReachability is not reachable" at once without a network. No log line
// on failure (the reports are fire and forget).
#include <functional>
#include <string>

class QuilNetwork {
 public:
  using Callback = std::function<void(bool success, const std::string& text)>;
  static void Post(const std::string& url, const std::string& paramsJson, Callback callback);
};
