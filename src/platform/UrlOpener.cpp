/*
 * Checks a link's scheme against a short list and hands the link to a launcher. `Open` refuses
 * first, so an installed launcher sees only links that pass; with none installed, `xdg-open` is
 * started as a child process. The launcher is shared state behind a mutex, which is held only
 * while it is copied or swapped.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "base/Log.h"

extern char** environ;

namespace platform {
namespace {

std::mutex launcherMutex;
UrlOpener::Launcher customLauncher;

// True means the process started, not that the link opened: a later failure of xdg-open is only
// logged.
bool LaunchXdgOpen(const std::string& url) {
  // Without a desktop session there is nothing to open the link in (xdg-open would fail later,
  // unseen).
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset; either one with a value is enough.
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    base::Log::Warning("UrlOpener: no desktop session (DISPLAY or WAYLAND_DISPLAY) to open the link in");
    return false;
  }
  std::string program = "xdg-open";
  // `argv` needs writable characters, hence the local copies.
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message uses `rc` and not `errno`.
  int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    base::Log::Error(std::string("UrlOpener: cannot run xdg-open: ") + std::strerror(rc));
    return false;
  }
  // Reap the child when it ends, so no zombie stays behind.
  std::thread([pid] {
    int status = 0;
    // Retries when a signal interrupts the wait. On another error `status` stays 0, which reads as
    // a normal exit and logs nothing.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      base::Log::Warning("UrlOpener: xdg-open could not open the link (exit status " +
                         std::to_string(WEXITSTATUS(status)) + ")");
    }
  }).detach();
  return true;
}

// The scheme in lower case, or empty when the text does not start with one.
std::string SchemeOf(std::string_view url) {
  size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!alpha && !(i > 0 && other)) return {};
    scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return scheme;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
  static constexpr std::array<std::string_view, 4> allowed{"http", "https", "mailto", "market"};
  std::string scheme = SchemeOf(url);
  for (auto s : allowed) {
    // Compares the whole scheme, so "httpx" does not pass as "http"; an empty scheme matches
    // nothing.
    if (scheme == s) return true;
  }
  return false;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    std::string scheme = SchemeOf(url);
    base::Log::Warning("UrlOpener: refused to open a link with " +
                       (scheme.empty() ? std::string("no scheme") : "the scheme \"" + scheme + "\""));
    return false;
  }
  Launcher launcher;
  {
    std::lock_guard lock(launcherMutex);
    // Copied so that the call below runs without the lock; a launcher may then call `SetLauncher`
    // without deadlock.
    launcher = customLauncher;
  }
  std::string text(url);
  return launcher ? launcher(text) : LaunchXdgOpen(text);
}

UrlOpener::Launcher UrlOpener::SetLauncher(Launcher launcher) {
  std::lock_guard lock(launcherMutex);
  Launcher old = std::move(customLauncher);
  customLauncher = std::move(launcher);
  return old;
}

}  // namespace platform
