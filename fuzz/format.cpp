// The number and text formatters fed outside values: a content text used as a format with
// arguments of every kind, a value's own format, the number parsers and the game's number texts.
// Input: the first line is the format, the second the value's text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Decimal.h"
#include "base/Format.h"
#include "base/NumberText.h"
#include "data/Util.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view rest = fuzz::Text(data, size);
  std::string_view format = fuzz::TakeLine(rest);
  std::string_view value = fuzz::TakeLine(rest);

  auto i64 = base::ParseInt64(value);
  auto i32 = base::ParseInt32(value);
  auto f = base::ParseFloat(value);
  auto d = base::ParseDouble(value);
  auto dec = base::Decimal::Parse(value);
  int64_t whole = i64.value_or(static_cast<int64_t>(value.size()));

  base::Format(format, whole, i32.value_or(0), f.value_or(0.0f), d.value_or(0.0), dec.value_or(base::Decimal()),
               value, static_cast<uint64_t>(whole), static_cast<uint8_t>(whole), true);
  base::FormatValue(whole, format);
  base::FormatValue(static_cast<uint32_t>(whole), format);
  if (f) base::FormatValue(*f, format);
  if (d) base::FormatValue(*d, format);
  if (dec) {
    base::FormatValue(*dec, format);
    // A decimal's text reads back as the same value.
    auto back = base::Decimal::Parse(dec->ToString());
    if (!back || base::Decimal::Compare(*back, *dec) != 0) __builtin_trap();
  }
  if (d && std::isfinite(*d)) {
    auto back = base::ParseDouble(base::FormatDouble(*d));
    if (!back || *back != *d) __builtin_trap();
  }
  Util::GetThousandCommaText(whole);
  Util::GetConvertUnit(whole);
  return 0;
}
