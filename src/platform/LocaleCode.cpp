/*
 * Splits a locale name at its separators and normalises the case of the parts, with ASCII letter
 * tests that do not depend on the process locale.
 */
#include "platform/LocaleCode.h"

namespace platform {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

LocaleCode LocaleCode::Parse(std::string_view name) {
  LocaleCode code;
  code.raw_ = std::string(name);
  // language[_region][.codeset][@modifier]; "-" is accepted in place of "_".
  size_t end = name.find_first_of(".@");
  // Without a codeset or modifier `end` is npos, and substr takes the whole name.
  std::string_view main = name.substr(0, end);
  if (main == "C" || main == "POSIX") return code;
  size_t sep = main.find_first_of("_-");
  std::string_view language = main.substr(0, sep);
  std::string_view region = sep == std::string_view::npos ? std::string_view{} : main.substr(sep + 1);
  auto letters = [](std::string_view s) {
    for (char c : s) {
      if (!IsAlpha(c)) return false;
    }
    return !s.empty();
  };
  // A bad language leaves both parts empty, while a bad region is dropped alone: "es_419" gives
  // "es" and no region.
  if (!letters(language) || language.size() > 3) return code;
  for (char c : language) code.language_ += Lower(c);
  if (letters(region) && region.size() <= 3) {
    for (char c : region) code.region_ += Upper(c);
  }
  return code;
}

}  // namespace platform
