#pragma once
// One value to be written as text with a .NET-style format string: a whole number of any width, a
// float, a double, a Decimal, a bool or a text (a single char is not accepted; pass a text).
// Numbers take the standard formats (N, F, D, X, G, E, R with an optional precision of up to two
// digits: "n0", "X2", "F2") and the custom formats ("00", "#,###", "#,###.00", "#.##", "0.00",
// sections split by ';', '%', per mille, exponents, quoted and escaped literals).
// The culture is always the invariant one (',' groups, '.' point), whatever the C locale says.
//
// Digits come from the value's own precision: a float gives 7 significant digits and a double 15
// before a format rounds them, and rounding is half away from zero on those digits (2.5 -> "3",
// 1.005 -> "1.01" with "0.00"). A value that rounds to zero prints without its minus sign.
//
// A FormatArg refers to text it was built from; build it and use it in the same expression (as
// base::Format and base::FormatValue do).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/Decimal.h"

namespace base {

template <class T>
concept FormatSignedInt = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char>;
template <class T>
concept FormatUnsignedInt = std::is_integral_v<T> && std::is_unsigned_v<T> &&
                            !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

class FormatArg {
 public:
  template <FormatSignedInt T>
  FormatArg(T value)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Signed), bytes_(sizeof(T)), signed_(value) {}
  template <FormatUnsignedInt T>
  FormatArg(T value)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Unsigned), bytes_(sizeof(T)), unsigned_(value) {}
  FormatArg(bool value) : kind_(Kind::Bool), unsigned_(value ? 1 : 0) {}  // NOLINT
  FormatArg(float value) : kind_(Kind::Float), double_(value) {}          // NOLINT
  FormatArg(double value) : kind_(Kind::Double), double_(value) {}        // NOLINT
  FormatArg(const Decimal& value) : kind_(Kind::Decimal), decimal_(value) {}  // NOLINT
  FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}        // NOLINT
  FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}      // NOLINT
  FormatArg(const char* text)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::Text), text_(text ? std::string_view(text) : std::string_view()) {}

  // The value as text for `format`; an empty format gives the default text ("G" for numbers,
  // Decimal::ToString for a Decimal, "True"/"False" for a bool, the text itself for a text, which
  // ignores any format). An invalid format (a letter the numbers do not know, "X" or "D" for a
  // fraction) logs an error and gives the default text.
  std::string ToString(std::string_view format = {}) const;

 private:
  enum class Kind { Signed, Unsigned, Bool, Float, Double, Decimal, Text };
  Kind kind_ = Kind::Signed;
  int bytes_ = 8;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  double double_ = 0;
  Decimal decimal_;
  std::string_view text_;
};

}  // namespace base
