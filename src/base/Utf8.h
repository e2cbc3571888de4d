#pragma once
// UTF-8 as outside text comes: a check of well-formedness, and the escaped form of any bytes
// for a log line.
#include <string>
#include <string_view>

namespace base {

// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or code
// points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// `text` with every byte that could upset a log line written as an escape: control characters
// (line breaks, tabs, escape sequences) and DEL as \n, \r, \t or \xNN, and every byte that is not
// part of well-formed UTF-8 as \xNN. Well-formed printable text stays as it is.
std::string EscapeForLog(std::string_view text);

}  // namespace base
