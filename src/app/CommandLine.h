#pragma once
// The game's command line:
//   tavrinhold [--server URL] [--cdn FORMAT] [--data-dir DIR] [--lang CODE] [--headless]
//              [--seconds S] [--screenshots DIR] [--script FILE] [--ca-file F] [--help]
// Every option also takes the form --name=value. TAVRIN_SERVER, TAVRIN_CDN and TAVRIN_DATA_DIR
// stand for the options they name when those are not given.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"

class CommandLine {
 public:
  // Reads an environment variable (nullptr when unset).
  using Environment = std::function<const char*(const char* name)>;

  // Absent with `error` set for an unknown option, a missing or unusable value.
  static std::optional<AppOptions> Parse(const std::vector<std::string>& args, const Environment& env,
                                         std::string& error);
  static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
  static std::string Usage();

  // The Language member's number for "EN", "KR", "TC", "SC", "JP", "DE", "RU" (any case) or the
  // locale codes "en", "ko", "zh-TW", "zh-CN", "ja", "de", "ru" ('_' also accepted).
  static std::optional<int> LanguageCode(std::string_view code);
  // True when the address's host is on this machine (127.0.0.0/8, ::1, localhost).
  static bool IsLoopback(std::string_view url);
  // The host of an http(s) address, empty when it has none.
  static std::string HostOf(std::string_view url);
};
