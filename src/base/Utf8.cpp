/*
 * Walks text one UTF-8 sequence at a time. SequenceAt judges the sequence at an index and both
 * public functions rest on it: IsValidUtf8 stops at the first bad one, while EscapeForLog copies
 * good printable sequences and escapes the rest.
 */
#include "base/Utf8.h"

#include <cstdint>

namespace base {
namespace {

// The length of the well-formed sequence at `i`, or 0.
size_t SequenceAt(std::string_view text, size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return 1;
  const size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || i + length > text.size()) return 0;
  // Masks the marker bits off the lead byte: E2 82 AC starts from 2 and builds up to U+20AC.
  uint32_t cp = lead & (0x7Fu >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Some overlong forms pass the byte tests, so the decoded value is checked too: E0 80 80 decodes
  // to 0 and is refused.
  if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string EscapeForLog(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const size_t length = SequenceAt(text, i);
    if (length > 1) {
      // C1 controls (U+0080..U+009F) are controls too.
      const bool c1 = length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
      if (!c1) {
        out.append(text.substr(i, length));
        i += length;
        continue;
      }
    }
    if (length == 1 && byte >= 0x20 && byte != 0x7F) {
      out += static_cast<char>(byte);
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
    // Only one byte is passed, so what follows a bad lead is judged afresh. The C1 control C2 85
    // comes out as \xc2\x85, its second byte being a stray continuation by then.
    ++i;
  }
  return out;
}

}  // namespace base
