#pragma once
// What the fuzz targets share: the log kept quiet (a bad input is meant to log an error) and the
// input split into parts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Log.h"

namespace fuzz {

// Silences the log for the run: every rejected input logs, and the log would be the run's cost.
inline void QuietLog() {
  static const bool done = [] {
    base::Log::SetSink([](base::LogLevel, std::string_view) {});
    return true;
  }();
  (void)done;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// Takes the text up to the first newline off `rest` (all of it when there is none).
inline std::string_view TakeLine(std::string_view& rest) {
  size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

}  // namespace fuzz
