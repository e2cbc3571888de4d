/*
 * Parses number text into optionals and prints numbers through the standard charconv functions.
 * Real numbers first pass a character filter in ParseReal and then share ParseWhole with the
 * integers, so bad text of either kind ends as an empty optional.
 */
#include "base/NumberText.h"

#include <charconv>
#include <system_error>

namespace base {
namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T value{};
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (*begin == '+') return std::nullopt;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // Text left over and a value too large for T both fail: "12a" stops before the a, and
  // "2147483648" overflows an int32_t.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// from_chars also reads "inf", "nan" and "infinity"; numbers here are plain decimal text only.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  // A lone "-" fails here, as do "-inf" and "nan", while ".5" goes on.
  if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) return std::nullopt;
  for (char c : text.substr(i)) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-')) {
      return std::nullopt;
    }
  }
  return ParseWhole<T>(text);
}

template <class T>
std::string Shortest(T value) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return ParseWhole<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseWhole<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::string FormatDouble(double value) { return Shortest(value); }
std::string FormatFloat(float value) { return Shortest(value); }

}  // namespace base
