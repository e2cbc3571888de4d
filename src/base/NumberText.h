#pragma once
// Locale-free parsing and printing of numbers. Parsing takes the whole text (no spaces, no
// trailing characters); printing gives the shortest text that reads back as the same value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Shortest round-trip text: "0.1", "15", "1e+21" style exponents only where the shortest form
// needs them. Never depends on the C locale.
std::string FormatDouble(double value);
std::string FormatFloat(float value);

}  // namespace base
