#pragma once
// Percent-encoding of URL query and form values (RFC 3986 unreserved characters stay).
#include <string>
#include <string_view>

namespace platform {

class UrlEncoding {
 public:
  static std::string Encode(std::string_view text);
  // "%xx" becomes its byte and "+" a space; a malformed escape stays as it is.
  static std::string Decode(std::string_view text);
};

}  // namespace platform
