#pragma once
// One request as the server received it, for the request log.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devserver {

// Secrets never reach the log: the Authorization value's token and a sign-in body's `auth_id`
// (a guest id is a guest account's whole credential) appear as Mark(secret).
struct LoggedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  // sorted by name
  std::string body;      // cut to the log's body limit
  size_t bodySize = 0;   // the size of the body received
  int status = 0;  // the HTTP status answered; 0 when the connection was dropped

  // "sha256:" and the first 16 hex digits of the secret's SHA-256: enough to tell two apart.
  static std::string Mark(std::string_view secret);

  // The first header of that name (compared ignoring case), or the empty text.
  std::string Header(const std::string& name) const;
};

}  // namespace devserver
