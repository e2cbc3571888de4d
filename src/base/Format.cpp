/*
 * Expands a format text in one walk, copying plain characters and replacing items with the text of
 * their arguments. At a single opening brace the walk hands its position to the item parser, which
 * only reads the item; the walk then checks the index, gets the value's text, pads it and jumps to
 * the item's end. Faults are logged and the walk goes on, so the caller still gets a result.
 */
#include "base/Format.h"

#include <cstdint>

#include "base/Log.h"

namespace base {
namespace {

// Larger indexes or widths than this are certainly faults of the text, not intent.
constexpr int64_t kLimit = 1000000;

// What one item says. While ok is false the other fields may be half filled and end is still 0, so
// test ok before using them.
struct Item {
  bool ok = false;
  size_t end = 0;  // one past the closing brace
  int64_t index = 0;
  int64_t alignment = 0;
  std::string format;
};

// Parses the item that starts at format[start] == '{'.
Item ParseItem(std::string_view text, size_t start) {
  Item item;
  size_t i = start + 1;
  auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto readNumber = [&](int64_t& out) {
    size_t first = i;
    out = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      // Stops growing at the limit but still consumes the digits, so a very long number cannot
      // overflow and is refused below.
      if (out < kLimit) out = out * 10 + (text[i] - '0');
      ++i;
    }
    return i > first && out < kLimit;
  };
  if (!readNumber(item.index)) return item;
  skipSpaces();
  if (i < text.size() && text[i] == ',') {
    ++i;
    skipSpaces();
    bool left = i < text.size() && text[i] == '-';
    if (left) ++i;
    if (!readNumber(item.alignment)) return item;
    if (left) item.alignment = -item.alignment;
    skipSpaces();
  }
  if (i < text.size() && text[i] == ':') {
    ++i;
    while (i < text.size()) {
      char c = text[i];
      if (c == '}' || c == '{') {
        // A doubled brace is taken before a closing one is looked for: "{0:0}}}" gives the format
        // "0}".
        if (i + 1 < text.size() && text[i + 1] == c) {
          item.format += c;
          i += 2;
          continue;
        }
        if (c == '{') return item;
        break;
      }
      item.format += c;
      ++i;
    }
  }
  if (i >= text.size() || text[i] != '}') return item;
  item.end = i + 1;
  item.ok = true;
  return item;
}

}  // namespace

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      Log::Error("Format: unmatched '}' in \"" + std::string(format) + "\"");
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    Item item = ParseItem(format, i);
    if (!item.ok) {
      Log::Error("Format: bad format item at " + std::to_string(i) + " in \"" + std::string(format) +
                 "\"");
      // Steps past the brace alone, so the rest of the bad item is read again as ordinary text.
      out += '{';
      ++i;
      continue;
    }
    if (item.index >= static_cast<int64_t>(args.size())) {
      Log::Error("Format: index " + std::to_string(item.index) + " has no argument (" +
                 std::to_string(args.size()) + " given) in \"" + std::string(format) + "\"");
      out.append(format.substr(i, item.end - i));
      i = item.end;
      continue;
    }
    std::string value = args[static_cast<size_t>(item.index)].ToString(item.format);
    size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
    // Width counts characters, not bytes, so that texts in other scripts align too.
    size_t length = 0;
    // Bytes that continue a UTF-8 sequence are not counted.
    for (unsigned char b : value) length += (b & 0xC0) != 0x80;
    // The subtraction is unsigned, so a text longer than the width must be caught first.
    size_t pad = width > length ? width - length : 0;
    if (item.alignment > 0) out.append(pad, ' ');
    out += value;
    if (item.alignment < 0) out.append(pad, ' ');
    i = item.end;
  }
  return out;
}

}  // namespace base
