#pragma once
// One request as the server received it, for the request log.
#include <string>
#include <utility>
#include <vector>

namespace devserver {

struct LoggedRequest {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> headers;  // sorted by name
  std::string body;
  int status = 0;  // the HTTP status answered; 0 when the connection was dropped

  // The first header of that name (compared ignoring case), or the empty text.
  std::string Header(const std::string& name) const;
};

}  // namespace devserver
