#pragma once
// A POSIX locale name taken apart: "zh_TW.UTF-8@x" has the language "zh" and the region "TW".
// The language is lower case and the region upper case; "C", "POSIX" and empty names have neither.
#include <string>
#include <string_view>

namespace platform {

class LocaleCode {
 public:
  LocaleCode() = default;
  static LocaleCode Parse(std::string_view name);

  const std::string& Raw() const { return raw_; }
  const std::string& Language() const { return language_; }
  const std::string& Region() const { return region_; }

 private:
  std::string raw_;
  std::string language_;
  std::string region_;
};

}  // namespace platform
