/*
 * Turns a secret into the short hash mark that stands for it in the log, and finds a header by
 * name ignoring case.
 */
#include "tools/devserver/LoggedRequest.h"

#include <strings.h>

#include "tools/devserver/Util.h"

namespace devserver {

std::string LoggedRequest::Mark(std::string_view secret) { return "sha256:" + Sha256Hex(secret).substr(0, 16); }

std::string LoggedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return {};
}

}  // namespace devserver
