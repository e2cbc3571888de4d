#pragma once
// Opens a link in the user's browser, mail program or store: runs `xdg-open <url>` directly (no
// shell). Only http, https, mailto and market links are opened (the scheme is compared without
// regard to case); anything else is refused with a log line.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
 public:
  // Receives the links that pass the scheme check instead of launching them; returns whether the
  // link was opened. Tests install one so no browser starts.
  using Launcher = std::function<bool(const std::string& url)>;

  // True when the link was handed to the launcher and it started.
  static bool Open(std::string_view url);
  static bool IsAllowed(std::string_view url);
  // Replaces the launcher (nullptr restores xdg-open); returns the previous one.
  static Launcher SetLauncher(Launcher launcher);
};

}  // namespace platform
