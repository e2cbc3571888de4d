#pragma once
// Composite formatting in the .NET style that the game's texts use:
//   base::Format("{0:00}D {1:00}H", days, hours)      -> "01D 05H"
//   base::Format("{0:n0}/{1:n0}", hp, maxHp)          -> "12,345/20,000"
//   base::Format("#{0:X2}{1:X2}{2:X2}", r, g, b)       -> "#FF8000"
// A format item is "{index[,alignment][:format]}"; "{{" and "}}" write single braces. Each argument
// is written by FormatArg::ToString (see FormatArg.h for the numeric formats). A positive
// alignment pads on the left to that width, a negative one on the right.
//
// Texts come from content files, so a bad item never crashes: an index without an argument, or an
// item that does not parse, is logged as an error and left in the result as it stands.
#include <span>
#include <string>
#include <string_view>

#include "base/FormatArg.h"

namespace base {

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return FormatList(format, {});
  } else {
    const FormatArg list[] = {FormatArg(args)...};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }
}

// A single value as text, like the value's own ToString(format): FormatValue(price, "n0").
inline std::string FormatValue(const FormatArg& value, std::string_view format = {}) {
  return value.ToString(format);
}

}  // namespace base
