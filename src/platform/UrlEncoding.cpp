/*
 * Converts text to percent-encoded form and back, one byte at a time, without checking the
 * character encoding. `Encode` writes a space as "%20", while `Decode` accepts both that and "+".
 */
#include "platform/UrlEncoding.h"

#include <cctype>

namespace platform {

std::string UrlEncoding::Encode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so bytes above 127 shift and index correctly: 0xC3 gives 12 and 3, hence "%C3".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string UrlEncoding::Decode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      // Skips both digits, so output is never decoded twice: "%2541" becomes "%41", not "A".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace platform
