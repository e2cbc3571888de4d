#pragma once
// 128-bit decimal floating point: a 96-bit unsigned coefficient, a sign and a power-of-ten scale
// of 0 to 28. Exact for the game's amounts (experience, health, attack, damage, reward counts).
// Results round half to even to the digits that fit; overflow saturates at the largest value and
// logs an error (never undefined behaviour); division by zero gives zero and logs an error.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct DecimalMath;  // the arithmetic, in Decimal.cpp

class Decimal {
 public:
  constexpr Decimal() = default;
  // Integers convert implicitly and exactly, as they do in the game's arithmetic.
  Decimal(int32_t value);   // NOLINT(google-explicit-constructor)
  Decimal(int64_t value);   // NOLINT(google-explicit-constructor)
  Decimal(uint32_t value);  // NOLINT(google-explicit-constructor)
  Decimal(uint64_t value);  // NOLINT(google-explicit-constructor)
  Decimal(long long value) : Decimal(static_cast<int64_t>(value)) {}  // NOLINT

  // Floating point converts on purpose only: a float keeps 7 significant digits, a double 15
  // (rounded half to even), as the standard conversions do. NaN gives zero and logs; infinities
  // saturate and log.
  static Decimal FromFloat(float value);
  static Decimal FromDouble(double value);

  // Parses the text of a JSON number: optional '-', digits, optional fraction, optional exponent.
  // More than 28 fractional digits (or more digits than fit) round half to even. Values beyond the
  // range saturate (with a log line). Leading zeros ("007") are accepted. Anything else (empty,
  // spaces, "+1", "1.", ".5", "0x10", "inf") is absent.
  static std::optional<Decimal> Parse(std::string_view text);

  // Plain digits, no exponent, no thousands separators, '.' as the decimal point, trailing zeros of
  // the scale kept ("1.50" stays "1.50"), "-" only for a non-zero value. Locale independent.
  std::string ToString() const;
  // The same text written into `out`, which holds at least kMaxTextSize characters; returns its
  // length. For writers that build one large text and would not make a string per number.
  static constexpr size_t kMaxTextSize = 32;  // '-', 29 digits, '.'
  size_t WriteText(char* out) const;

  // Truncation toward zero; saturates at the integer type's limits.
  int64_t ToInt64() const;
  int32_t ToInt32() const;
  double ToDouble() const;
  float ToFloat() const;

  // Rounds to a whole number, halves to the even neighbour.
  static Decimal Round(const Decimal& value);
  // Rounds to `decimals` fractional digits (0..28), halves to the even neighbour.
  static Decimal Round(const Decimal& value, int decimals);
  static Decimal Truncate(const Decimal& value);
  static Decimal Floor(const Decimal& value);
  static Decimal Ceiling(const Decimal& value);
  static Decimal Abs(const Decimal& value);
  static Decimal Max(const Decimal& a, const Decimal& b);
  static Decimal Min(const Decimal& a, const Decimal& b);

  static Decimal MaxValue();  // 79,228,162,514,264,337,593,543,950,335
  static Decimal MinValue();
  static Decimal Zero() { return Decimal(); }
  static Decimal One() { return Decimal(int32_t{1}); }

  bool IsZero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }
  bool IsNegative() const { return negative_ && !IsZero(); }
  int Scale() const { return scale_; }

  Decimal operator-() const;
  Decimal& operator+=(const Decimal& other);
  Decimal& operator-=(const Decimal& other);
  Decimal& operator*=(const Decimal& other);
  Decimal& operator/=(const Decimal& other);
  Decimal& operator%=(const Decimal& other);
  friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
  friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
  friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
  friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }
  friend Decimal operator%(Decimal a, const Decimal& b) { return a %= b; }

  // Compares values, not representations: 1.50 == 1.5, and -0 == 0.
  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return Compare(a, b) <=> 0;
  }
  static int Compare(const Decimal& a, const Decimal& b);

 private:
  friend struct DecimalMath;

  uint32_t lo_ = 0;
  uint32_t mid_ = 0;
  uint32_t hi_ = 0;
  uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace base
