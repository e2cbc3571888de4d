/*
 * Checks which links the opener passes on and which it refuses. A replacement launcher notes each
 * URL in a list instead of starting a program, so every row can compare the return value, the
 * launched URL and the warning in the log.
 */
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"

using platform::UrlOpener;

TEST(UrlOpener, OpensOnlyWebMailAndStoreLinks) {
  std::vector<std::string> launched;
  UrlOpener::SetLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool opened;
  };
  // Schemes match in any case but must match in full: httpx is not taken for http, and a leading
  // space is enough for a refusal.
  const Case cases[] = {
      {"https://example.org/watch?v=1", true},
      {"http://example.org", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:support@example.org?subject=a%20b&body=uid%2042", true},
      {"MailTo:x@example.org", true},
      {"market://details?id=org.example.game", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://x#Intent;end", false},
      {"httpx://example.org", false},
      {"https", false},
      {"/usr/bin/xterm", false},
      {"--help", false},
      {" https://example.org", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    base::LogCapture log;
    launched.clear();
    EXPECT_EQ(UrlOpener::Open(c.url), c.opened);
    EXPECT_EQ(launched, c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    EXPECT_EQ(log.Contains("refused", base::LogLevel::Warning), !c.opened);
  }
  // The launcher holds a reference to the local list, so it must be taken out before the list goes
  // out of scope.
  UrlOpener::SetLauncher(nullptr);
}
