#include "base/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "base/Log.h"
#include "base/NumberText.h"

namespace base {

__extension__ typedef unsigned __int128 U128;

namespace {

constexpr int kMaxScale = 28;
constexpr U128 kCoefficientLimit = U128(1) << 96;  // coefficients are below 2^96
// A parsed number keeps this many significant digits exactly; the rest only decide rounding.
constexpr int kParseDigits = 40;

constexpr uint32_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};

U128 Pow10(int n) {
  U128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// 10^0 .. 10^38, the powers that fit 128 bits.
constexpr int kPow10WideCount = 39;
constexpr auto kPow10Wide = [] {
  std::array<U128, kPow10WideCount> t{};
  U128 p = 1;
  for (U128& v : t) {
    v = p;
    p *= 10;
  }
  return t;
}();

// The powers of ten that binary floating point holds exactly.
constexpr float kPow10Float[11] = {1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F, 1e8F, 1e9F, 1e10F};
constexpr double kPow10Double[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Unsigned 256-bit scratch value for intermediate results (products, aligned sums, parsed
// digits); little-endian 32-bit limbs.
struct Wide {
  static constexpr int kLimbs = 8;
  uint32_t w[kLimbs] = {};

  static Wide From(U128 v) {
    Wide r;
    for (int i = 0; i < 4; ++i) r.w[i] = static_cast<uint32_t>(v >> (32 * i));
    return r;
  }
  bool IsZero() const {
    for (uint32_t x : w) {
      if (x != 0) return false;
    }
    return true;
  }
  bool FitsCoefficient() const {
    for (int i = 3; i < kLimbs; ++i) {
      if (w[i] != 0) return false;
    }
    return true;
  }
  U128 Low128() const {
    U128 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 32) | w[i];
    return v;
  }
  int BitLength() const {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (w[i] != 0) return 32 * i + 32 - std::countl_zero(w[i]);
    }
    return 0;
  }
  bool Bit(int i) const { return (w[i / 32] >> (i % 32)) & 1U; }

  void MulSmall(uint32_t m) {
    uint64_t carry = 0;
    for (uint32_t& x : w) {
      uint64_t t = static_cast<uint64_t>(x) * m + carry;
      x = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  void MulPow10(int n) {
    while (n > 0) {
      int k = std::min(n, 9);
      MulSmall(kPow10[k]);
      n -= k;
    }
  }
  // Divides in place and returns the remainder.
  uint32_t DivSmall(uint32_t d) {
    uint64_t rem = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      uint64_t cur = (rem << 32) | w[i];
      w[i] = static_cast<uint32_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<uint32_t>(rem);
  }
  void AddSmall(uint32_t v) {
    uint64_t carry = v;
    for (int i = 0; i < kLimbs && carry != 0; ++i) {
      uint64_t t = static_cast<uint64_t>(w[i]) + carry;
      w[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  void Add(const Wide& o) {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
      uint64_t t = static_cast<uint64_t>(w[i]) + o.w[i] + carry;
      w[i] = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
  }
  // Requires *this >= o.
  void Sub(const Wide& o) {
    int64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
      int64_t t = static_cast<int64_t>(w[i]) - o.w[i] - borrow;
      borrow = t < 0 ? 1 : 0;
      w[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
  }
  void ShiftLeft1() {
    for (int i = kLimbs - 1; i > 0; --i) w[i] = (w[i] << 1) | (w[i - 1] >> 31);
    w[0] <<= 1;
  }
  static int Compare(const Wide& a, const Wide& b) {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
  }
  // Product of two values below 2^96 (at most 192 bits).
  static Wide Mul(U128 a, U128 b) {
    Wide x = From(a), y = From(b), r;
    for (int i = 0; i < 3; ++i) {
      uint64_t carry = 0;
      for (int j = 0; j < 3; ++j) {
        uint64_t t = static_cast<uint64_t>(x.w[i]) * y.w[j] + r.w[i + j] + carry;
        r.w[i + j] = static_cast<uint32_t>(t);
        carry = t >> 32;
      }
      r.w[i + 3] = static_cast<uint32_t>(carry);
    }
    return r;
  }
  // Remainder of a / b (b non-zero), by shift and subtract; only modulo of far apart scales
  // needs it.
  static Wide Mod(const Wide& a, const Wide& b) {
    Wide r;
    for (int i = a.BitLength() - 1; i >= 0; --i) {
      r.ShiftLeft1();
      if (a.Bit(i)) r.w[0] |= 1U;
      if (Compare(r, b) >= 0) r.Sub(b);
    }
    return r;
  }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class RoundMode { HalfEven, TowardZero, Floor, Ceiling };

}  // namespace

struct DecimalMath {
  static U128 Coefficient(const Decimal& d) {
    return static_cast<U128>(d.lo_) | (static_cast<U128>(d.mid_) << 32) |
           (static_cast<U128>(d.hi_) << 64);
  }

  // `coefficient` below 2^96, `scale` 0..28. Zero is never negative.
  static Decimal Make(U128 coefficient, int scale, bool negative) {
    Decimal d;
    d.lo_ = static_cast<uint32_t>(coefficient);
    d.mid_ = static_cast<uint32_t>(coefficient >> 32);
    d.hi_ = static_cast<uint32_t>(coefficient >> 64);
    d.scale_ = static_cast<uint8_t>(scale);
    d.negative_ = negative && coefficient != 0;
    return d;
  }

  static Decimal Saturate(bool negative, const char* what) {
    Log::Error(std::string("Decimal overflow in ") + what + "; saturated at the " +
               (negative ? "smallest" : "largest") + " value");
    return negative ? Decimal::MinValue() : Decimal::MaxValue();
  }

  // Fits `v` * 10^-scale into a coefficient and a scale of at most 28, dropping digits and rounding
  // half to even. `sticky` says that non-zero digits below `v` were already dropped (only given
  // when `v` is certain to lose digits here).
  static Decimal Finish(Wide v, int scale, bool negative, bool sticky, const char* what) {
    int roundDigit = 0;
    for (;;) {
      int need = scale > kMaxScale ? scale - kMaxScale : 0;
      if (!v.FitsCoefficient()) {
        // At least this many digits must go (never more than needed).
        int estimate = (v.BitLength() - 97) * 30102 / 100000;
        need = std::max(need, std::max(estimate, 1));
      }
      if (need == 0) break;
      if (scale == 0) return Saturate(negative, what);
      int k = std::min({need, 9, scale});
      uint32_t rem = v.DivSmall(kPow10[k]);
      sticky = sticky || roundDigit != 0 || rem % kPow10[k - 1] != 0;
      roundDigit = static_cast<int>(rem / kPow10[k - 1]);
      scale -= k;
    }
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (v.w[0] & 1U) != 0))) {
      v.AddSmall(1);
      if (!v.FitsCoefficient()) {  // exactly 2^96: one more digit goes (it is a 6, so round up)
        if (scale == 0) return Saturate(negative, what);
        v.DivSmall(10);
        v.AddSmall(1);
        --scale;
      }
    }
    return Make(v.Low128(), scale, negative);
  }

  static Decimal Add(const Decimal& a, const Decimal& b, bool negateB) {
    bool na = a.negative_;
    bool nb = b.negative_ != negateB;
    int scale = std::max(a.scale_, b.scale_);
    int da = scale - a.scale_, db = scale - b.scale_;
    U128 ca = Coefficient(a), cb = Coefficient(b);
    if (da <= 9 && db <= 9) {
      // Both stay below 2^126, so the sum fits in 128 bits.
      ca *= kPow10[da];
      cb *= kPow10[db];
      U128 r;
      bool neg = na;
      if (na == nb) {
        r = ca + cb;
      } else if (ca >= cb) {
        r = ca - cb;
      } else {
        r = cb - ca;
        neg = nb;
      }
      if (r < kCoefficientLimit) return Make(r, scale, neg);
      return Finish(Wide::From(r), scale, neg, false, "addition");
    }
    Wide wa = Wide::From(ca), wb = Wide::From(cb);
    wa.MulPow10(da);
    wb.MulPow10(db);
    if (na == nb) {
      wa.Add(wb);
      return Finish(wa, scale, na, false, "addition");
    }
    if (Wide::Compare(wa, wb) >= 0) {
      wa.Sub(wb);
      return Finish(wa, scale, na, false, "subtraction");
    }
    wb.Sub(wa);
    return Finish(wb, scale, nb, false, "subtraction");
  }

  static Decimal Multiply(const Decimal& a, const Decimal& b) {
    bool neg = a.negative_ != b.negative_;
    int scale = a.scale_ + b.scale_;
    U128 ca = Coefficient(a), cb = Coefficient(b);
    if (ca == 0 || cb == 0) return Make(0, std::min(scale, kMaxScale), false);
    if ((ca >> 64) == 0 && (cb >> 64) == 0) {
      U128 p = ca * cb;
      if (p < kCoefficientLimit && scale <= kMaxScale) return Make(p, scale, neg);
      return Finish(Wide::From(p), scale, neg, false, "multiplication");
    }
    return Finish(Wide::Mul(ca, cb), scale, neg, false, "multiplication");
  }

  static Decimal Divide(const Decimal& a, const Decimal& b) {
    U128 ca = Coefficient(a), cb = Coefficient(b);
    if (cb == 0) {
      Log::Error("Decimal division by zero; the result is zero");
      return Decimal();
    }
    bool neg = a.negative_ != b.negative_;
    int scale = a.scale_ - b.scale_;
    if (ca == 0) return Make(0, std::max(scale, 0), false);
    U128 q = ca / cb, r = ca % cb;
    // Digits up to scale 0 are whole digits of the quotient: they must fit.
    for (; scale < 0; ++scale) {
      r *= 10;
      q = q * 10 + r / cb;
      r %= cb;
      if (q >= kCoefficientLimit) return Saturate(neg, "division");
    }
    // Then fraction digits while the quotient is inexact and they fit.
    while (r != 0 && scale < kMaxScale) {
      U128 r10 = r * 10;
      U128 next = q * 10 + r10 / cb;
      if (next >= kCoefficientLimit) break;
      q = next;
      r = r10 % cb;
      ++scale;
    }
    if (r != 0) {
      U128 twice = r * 2;
      if (twice > cb || (twice == cb && (q & 1) != 0)) {
        ++q;
        if (q == kCoefficientLimit) {  // 2^96 ends in 6: drop it and round up
          if (scale == 0) return Saturate(neg, "division");
          q = q / 10 + 1;
          --scale;
        }
      }
    }
    return Make(q, scale, neg);
  }

  // Truncated remainder: a - b * Truncate(a / b), with the sign of a.
  static Decimal Modulo(const Decimal& a, const Decimal& b) {
    U128 ca = Coefficient(a), cb = Coefficient(b);
    if (cb == 0) {
      Log::Error("Decimal modulo by zero; the result is zero");
      return Decimal();
    }
    int scale = std::max(a.scale_, b.scale_);
    int da = scale - a.scale_, db = scale - b.scale_;
    if (da <= 9 && db <= 9) {
      U128 r = (ca * kPow10[da]) % (cb * kPow10[db]);
      return Finish(Wide::From(r), scale, a.negative_, false, "modulo");
    }
    Wide wa = Wide::From(ca), wb = Wide::From(cb);
    wa.MulPow10(da);
    wb.MulPow10(db);
    return Finish(Wide::Mod(wa, wb), scale, a.negative_, false, "modulo");
  }

  static int CompareMagnitude(const Decimal& a, const Decimal& b) {
    int scale = std::max(a.scale_, b.scale_);
    int da = scale - a.scale_, db = scale - b.scale_;
    U128 ca = Coefficient(a), cb = Coefficient(b);
    if (da <= 9 && db <= 9) {
      ca *= kPow10[da];
      cb *= kPow10[db];
      return ca == cb ? 0 : (ca < cb ? -1 : 1);
    }
    Wide wa = Wide::From(ca), wb = Wide::From(cb);
    wa.MulPow10(da);
    wb.MulPow10(db);
    return Wide::Compare(wa, wb);
  }

  static Decimal RoundTo(const Decimal& value, int decimals, RoundMode mode) {
    if (value.scale_ <= decimals) return value;
    U128 p = Pow10(value.scale_ - decimals);
    U128 c = Coefficient(value);
    U128 q = c / p, r = c % p;
    bool neg = value.negative_;
    if (r != 0) {
      bool up = false;
      switch (mode) {
        case RoundMode::HalfEven: up = r * 2 > p || (r * 2 == p && (q & 1) != 0); break;
        case RoundMode::TowardZero: break;
        case RoundMode::Floor: up = neg; break;
        case RoundMode::Ceiling: up = !neg; break;
      }
      if (up) ++q;
    }
    return Make(q, decimals, neg);
  }

  static std::optional<Decimal> Parse(std::string_view text, const char* what) {
    size_t i = 0, n = text.size();
    bool neg = false;
    if (i < n && text[i] == '-') {
      neg = true;
      ++i;
    }
    size_t intBegin = i;
    while (i < n && IsDigit(text[i])) ++i;
    size_t intEnd = i;
    if (intEnd == intBegin) return std::nullopt;
    size_t fracBegin = i, fracEnd = i;
    if (i < n && text[i] == '.') {
      fracBegin = ++i;
      while (i < n && IsDigit(text[i])) ++i;
      fracEnd = i;
      if (fracEnd == fracBegin) return std::nullopt;
    }
    int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      bool expNeg = false;
      if (i < n && (text[i] == '+' || text[i] == '-')) expNeg = text[i++] == '-';
      size_t expBegin = i;
      while (i < n && IsDigit(text[i])) {
        // Far beyond any useful exponent; clamping keeps the sum below safe.
        if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
        ++i;
      }
      if (i == expBegin) return std::nullopt;
      if (expNeg) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    // The value is digits(int + frac) * 10^-scale.
    int64_t scale = static_cast<int64_t>(fracEnd - fracBegin) - exponent;
    Wide v;
    int kept = 0;
    bool sticky = false;
    auto take = [&](char c) {
      if (kept == 0 && c == '0') return;  // leading zero
      if (kept < kParseDigits) {
        v.MulSmall(10);
        v.AddSmall(static_cast<uint32_t>(c - '0'));
        ++kept;
      } else {
        sticky = sticky || c != '0';
        --scale;  // the digit is dropped, the value keeps its magnitude
      }
    };
    for (size_t k = intBegin; k < intEnd; ++k) take(text[k]);
    for (size_t k = fracBegin; k < fracEnd; ++k) take(text[k]);

    if (kept == 0) return Make(0, static_cast<int>(std::clamp<int64_t>(scale, 0, kMaxScale)), false);
    if (scale < 0) {
      // kept digits + trailing zeros beyond 29 digits cannot fit.
      if (kept - scale > 29) return Saturate(neg, what);
      v.MulPow10(static_cast<int>(-scale));
      scale = 0;
    }
    // Below half of 10^-28: rounds to zero.
    if (scale > kept + kMaxScale + 1) return Make(0, kMaxScale, false);
    return Finish(v, static_cast<int>(scale), neg, sticky, what);
  }

  // Converts through the text of `digits` significant digits (rounded half to even), without
  // trailing zeros.
  static Decimal FromBinary(double value, int digits, const char* what) {
    if (std::isnan(value)) {
      Log::Error(std::string("Decimal from NaN in ") + what + "; the result is zero");
      return Decimal();
    }
    if (std::isinf(value)) return Saturate(value < 0, what);
    if (value == 0) return Decimal();
    if (digits == 7) {
      if (std::optional<Decimal> d = FromFloatDigits(static_cast<float>(value))) return *d;
    }
    char buf[64];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    if (ec != std::errc()) return Decimal();
    Decimal d = Parse(std::string_view(buf, static_cast<size_t>(end - buf)), what).value_or(Decimal());
    U128 c = Coefficient(d);
    int scale = d.scale_;
    while (scale > 0 && c % 10 == 0) {
      c /= 10;
      --scale;
    }
    return Make(c, scale, d.negative_);
  }

  // What the text of 7 significant digits gives, by integer arithmetic: the float's exact value
  // m * 2^e scaled by 10^(6-k), k its decimal exponent, rounded half to even to a whole number.
  // Absent outside 1e-21 .. 1e27 (fractions past 28 digits, or whole numbers near the limit),
  // which the text route keeps, rounding and saturating as it always has.
  static std::optional<Decimal> FromFloatDigits(float value) {
    const float magnitude = std::fabs(value);
    if (!(magnitude >= 1e-21F && magnitude < 1e27F)) return std::nullopt;
    int binaryExponent = 0;
    const float fraction = std::frexp(magnitude, &binaryExponent);
    const auto m = static_cast<uint64_t>(std::ldexp(fraction, 24));  // exact: 24 bits
    const int e = binaryExponent - 24;
    // The magnitude lies in [2^(b-1), 2^b): this is its decimal exponent or one less.
    int k = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    uint64_t n = 0;
    for (int attempt = 0;; ++attempt) {
      if (attempt == 3) return std::nullopt;  // the estimate of k is off by more than one
      const int p = 6 - k;
      U128 whole = 0;  // floor of the scaled value
      bool up = false;
      if (p >= 0) {
        // m * 10^p * 2^e; below 1 the exponent is negative, and m * 10^p < 2^24 * 10^27 < 2^114.
        const U128 x = static_cast<U128>(m) * kPow10Wide[static_cast<size_t>(p)];
        if (e >= 0) {
          whole = x << e;  // magnitude below 1e7 here, so e is small
        } else {
          const int shift = -e;
          if (shift >= 128) return std::nullopt;
          whole = x >> shift;
          const U128 rest = x & ((static_cast<U128>(1) << shift) - 1);
          const U128 half = static_cast<U128>(1) << (shift - 1);
          up = rest > half || (rest == half && (whole & 1) != 0);
        }
      } else {
        // m * 2^e / 10^-p, the magnitude at least 1e7, so e >= 0 and m * 2^e < 1e27 < 2^90.
        if (e < 0) return std::nullopt;
        const U128 x = static_cast<U128>(m) << e;
        const U128 divisor = kPow10Wide[static_cast<size_t>(-p)];
        whole = x / divisor;
        const U128 rest = x % divisor;
        up = rest * 2 > divisor || (rest * 2 == divisor && (whole & 1) != 0);
      }
      if (whole < 1000000) {
        --k;
        continue;
      }
      if (whole >= 10000000) {
        ++k;
        continue;
      }
      n = static_cast<uint64_t>(whole) + (up ? 1 : 0);
      break;
    }
    if (n == 10000000) {  // rounded up to the next power of ten
      n = 1000000;
      ++k;
    }
    // n * 10^(k-6), without trailing zeros in the fraction.
    U128 coefficient = n;
    int scale = 6 - k;
    if (scale < 0) {
      coefficient *= kPow10Wide[static_cast<size_t>(-scale)];
      scale = 0;
    }
    while (scale > 0 && n % 10 == 0) {
      n /= 10;
      --scale;
      coefficient = n;
    }
    return Make(coefficient, scale, value < 0);
  }

  // The nearest float of the exact value, where division of exact binary values gives it; absent
  // where only the text route is certain to.
  static std::optional<float> NearestFloat(const Decimal& d) {
    const U128 c = Coefficient(d);
    const int scale = d.scale_;
    if (c == 0) return 0.0F;
    float result = 0;
    if (c <= (U128(1) << 24) && scale <= 10) {
      // Both operands exact, so the one rounding of the division is the nearest float.
      result = static_cast<float>(static_cast<uint32_t>(c)) / kPow10Float[scale];
    } else if (c <= (U128(1) << 53) && scale <= 22) {
      // The nearest double, then the nearest float of that: the same as the nearest float of the
      // exact value unless the double lies halfway between two floats.
      const double q = static_cast<double>(static_cast<uint64_t>(c)) / kPow10Double[scale];
      const auto bits = std::bit_cast<uint64_t>(q);
      constexpr uint64_t kBelowFloat = (uint64_t{1} << 29) - 1;  // mantissa bits a float drops
      if ((bits & kBelowFloat) == (uint64_t{1} << 28)) return std::nullopt;
      result = static_cast<float>(q);
    } else {
      return std::nullopt;
    }
    return d.negative_ ? -result : result;
  }

  static std::optional<double> NearestDouble(const Decimal& d) {
    const U128 c = Coefficient(d);
    const int scale = d.scale_;
    if (c == 0) return 0.0;
    if (c > (U128(1) << 53) || scale > 22) return std::nullopt;
    const double result = static_cast<double>(static_cast<uint64_t>(c)) / kPow10Double[scale];
    return d.negative_ ? -result : result;
  }

  static Decimal FromMagnitude(uint64_t magnitude, bool negative) {
    return Make(magnitude, 0, negative);
  }

  // Whole part toward zero, as a magnitude (below 2^96).
  static U128 WholeMagnitude(const Decimal& d) { return Coefficient(d) / Pow10(d.scale_); }
};

Decimal::Decimal(int32_t value)
    : Decimal(DecimalMath::FromMagnitude(
          value < 0 ? 0ULL - static_cast<uint64_t>(static_cast<int64_t>(value))
                    : static_cast<uint64_t>(value),
          value < 0)) {}
Decimal::Decimal(int64_t value)
    : Decimal(DecimalMath::FromMagnitude(
          value < 0 ? 0ULL - static_cast<uint64_t>(value) : static_cast<uint64_t>(value),
          value < 0)) {}
Decimal::Decimal(uint32_t value) : Decimal(DecimalMath::FromMagnitude(value, false)) {}
Decimal::Decimal(uint64_t value) : Decimal(DecimalMath::FromMagnitude(value, false)) {}

Decimal Decimal::FromFloat(float value) { return DecimalMath::FromBinary(value, 7, "FromFloat"); }
Decimal Decimal::FromDouble(double value) { return DecimalMath::FromBinary(value, 15, "FromDouble"); }

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  return DecimalMath::Parse(text, "Parse");
}

std::string Decimal::ToString() const {
  char text[kMaxTextSize];
  return std::string(text, WriteText(text));
}

size_t Decimal::WriteText(char* out) const {
  // The coefficient's digits, most significant first; 64-bit values (nearly all of the game's)
  // take the fast path.
  char digits[40];
  size_t count = 0;
  U128 v = DecimalMath::Coefficient(*this);
  if (v <= std::numeric_limits<uint64_t>::max()) {
    count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(v)).ptr - digits);
  } else {
    char* p = digits + sizeof digits;
    while (v != 0) {
      *--p = static_cast<char>('0' + static_cast<int>(v % 10));
      v /= 10;
    }
    count = static_cast<size_t>(digits + sizeof digits - p);
    std::memmove(digits, p, count);
  }
  char* o = out;
  if (IsNegative()) *o++ = '-';
  const size_t scale = scale_;
  if (scale == 0) {
    o = std::copy_n(digits, count, o);
  } else if (count <= scale) {
    *o++ = '0';
    *o++ = '.';
    o = std::fill_n(o, scale - count, '0');
    o = std::copy_n(digits, count, o);
  } else {
    o = std::copy_n(digits, count - scale, o);
    *o++ = '.';
    o = std::copy_n(digits + (count - scale), scale, o);
  }
  return static_cast<size_t>(o - out);
}

int64_t Decimal::ToInt64() const {
  U128 m = DecimalMath::WholeMagnitude(*this);
  constexpr U128 kLimit = static_cast<U128>(1) << 63;
  if (IsNegative()) {
    if (m > kLimit) {
      Log::Error("Decimal " + ToString() + " is below the 64-bit range; saturated");
      return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(0ULL - static_cast<uint64_t>(m));
  }
  if (m >= kLimit) {
    Log::Error("Decimal " + ToString() + " is above the 64-bit range; saturated");
    return std::numeric_limits<int64_t>::max();
  }
  return static_cast<int64_t>(m);
}

int32_t Decimal::ToInt32() const {
  U128 m = DecimalMath::WholeMagnitude(*this);
  constexpr U128 kLimit = static_cast<U128>(1) << 31;
  if (IsNegative()) {
    if (m > kLimit) {
      Log::Error("Decimal " + ToString() + " is below the 32-bit range; saturated");
      return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(-static_cast<int64_t>(m));
  }
  if (m >= kLimit) {
    Log::Error("Decimal " + ToString() + " is above the 32-bit range; saturated");
    return std::numeric_limits<int32_t>::max();
  }
  return static_cast<int32_t>(m);
}

// The nearest binary value: by division where that is exact, else through the text.
double Decimal::ToDouble() const {
  if (std::optional<double> d = DecimalMath::NearestDouble(*this)) return *d;
  return ParseDouble(ToString()).value_or(0.0);
}
float Decimal::ToFloat() const {
  if (std::optional<float> f = DecimalMath::NearestFloat(*this)) return *f;
  return ParseFloat(ToString()).value_or(0.0F);
}

Decimal Decimal::Round(const Decimal& value) { return Round(value, 0); }

Decimal Decimal::Round(const Decimal& value, int decimals) {
  if (decimals < 0 || decimals > kMaxScale) {
    Log::Error("Decimal::Round: " + std::to_string(decimals) + " decimals is outside 0..28");
    decimals = std::clamp(decimals, 0, kMaxScale);
  }
  return DecimalMath::RoundTo(value, decimals, RoundMode::HalfEven);
}

Decimal Decimal::Truncate(const Decimal& value) {
  return DecimalMath::RoundTo(value, 0, RoundMode::TowardZero);
}
Decimal Decimal::Floor(const Decimal& value) {
  return DecimalMath::RoundTo(value, 0, RoundMode::Floor);
}
Decimal Decimal::Ceiling(const Decimal& value) {
  return DecimalMath::RoundTo(value, 0, RoundMode::Ceiling);
}

Decimal Decimal::Abs(const Decimal& value) {
  Decimal d = value;
  d.negative_ = false;
  return d;
}
Decimal Decimal::Max(const Decimal& a, const Decimal& b) { return Compare(a, b) >= 0 ? a : b; }
Decimal Decimal::Min(const Decimal& a, const Decimal& b) { return Compare(a, b) <= 0 ? a : b; }

Decimal Decimal::MaxValue() { return DecimalMath::Make(kCoefficientLimit - 1, 0, false); }
Decimal Decimal::MinValue() { return DecimalMath::Make(kCoefficientLimit - 1, 0, true); }

Decimal Decimal::operator-() const {
  Decimal d = *this;
  d.negative_ = !negative_ && !IsZero();
  return d;
}

Decimal& Decimal::operator+=(const Decimal& other) {
  return *this = DecimalMath::Add(*this, other, false);
}
Decimal& Decimal::operator-=(const Decimal& other) {
  return *this = DecimalMath::Add(*this, other, true);
}
Decimal& Decimal::operator*=(const Decimal& other) {
  return *this = DecimalMath::Multiply(*this, other);
}
Decimal& Decimal::operator/=(const Decimal& other) {
  return *this = DecimalMath::Divide(*this, other);
}
Decimal& Decimal::operator%=(const Decimal& other) {
  return *this = DecimalMath::Modulo(*this, other);
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  bool na = a.IsNegative(), nb = b.IsNegative();
  if (na != nb) return na ? -1 : 1;
  int m = DecimalMath::CompareMagnitude(a, b);
  return na ? -m : m;
}

}  // namespace base
