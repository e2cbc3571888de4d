#include "tools/devserver/LoggedRequest.h"

#include <strings.h>

namespace devserver {

std::string LoggedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return {};
}

}  // namespace devserver
