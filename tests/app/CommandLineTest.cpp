/*
 * Checks command-line parsing, loopback detection and the refusal of scripts without steps. The
 * parsing cases form a table: one parameterised test feeds a row's arguments and environment to
 * CommandLine::Parse, then expects either an error text or a set of option values. The other two
 * tests stand alone, and the last goes through App itself with real files on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "tests/support/CaseName.h"

namespace {

// One row of the parsing table. The arguments start with the first option, without a program name.
// A non-null error selects the refusal path and check is not called; a row with a null error must
// supply check, since calling an empty std::function throws.
struct Case {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  // Either the error must contain this text...
  const char* error = nullptr;
  // ...or these checks hold.
  std::function<void(const AppOptions&)> check = {};
};

// Lists and failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> CommandLineCases() {
  return {
      {"defaults", {}, {}, nullptr,
       [](const AppOptions& o) {
         // Compared with the constants, so a changed default address does not break this row,
         // while the reply cap below is pinned to its number.
         EXPECT_EQ(o.server, AppOptions::DEFAULT_SERVER);
         EXPECT_EQ(o.cdn, AppOptions::DEFAULT_CDN);
         EXPECT_TRUE(o.dataDir.empty());
         EXPECT_FALSE(o.headless);
         // Seconds and language are optional values: unset is a state of its own, not zero.
         EXPECT_FALSE(o.seconds);
         EXPECT_FALSE(o.language);
         EXPECT_EQ(o.maxReplyMb, 32);
       }},
      {"every option",
       {"--server", "https://game.example/tavrinhold-idle/", "--cdn", "https://cdn.example/s-{0}.json",
        "--data-dir", "/tmp/d", "--lang", "kr", "--headless", "--seconds", "2.5", "--screenshots", "/tmp/s",
        "--script", "demo.txt", "--ca-file", "ca.pem"},
       {}, nullptr,
       [](const AppOptions& o) {
         EXPECT_EQ(o.server, "https://game.example/tavrinhold-idle/");
         EXPECT_EQ(o.cdn, "https://cdn.example/s-{0}.json");
         EXPECT_EQ(o.dataDir, "/tmp/d");
         // The language code is turned into a number while parsing: kr gives 2 here, and zh_TW
         // gives 3 in the next row.
         EXPECT_EQ(o.language, 2);
         EXPECT_TRUE(o.headless);
         EXPECT_EQ(o.seconds, 2.5);
         EXPECT_EQ(o.screenshots, "/tmp/s");
         EXPECT_EQ(o.script, "demo.txt");
         EXPECT_EQ(o.caFile, "ca.pem");
       }},
      {"name=value form", {"--seconds=3", "--lang=zh_TW"}, {}, nullptr,
       [](const AppOptions& o) {
         EXPECT_EQ(o.seconds, 3.0);
         EXPECT_EQ(o.language, 3);
       }},
      {"environment stands for the addresses",
       {},
       {{"TAVRIN_SERVER", "http://10.0.0.2:9/tavrinhold-idle/"},
        {"TAVRIN_CDN", "http://10.0.0.2:9/spec-{0}.json"},
        {"TAVRIN_DATA_DIR", "/var/t"},
        {"TAVRIN_SIGNIN", "refuse"}},
       nullptr,
       [](const AppOptions& o) {
         // The variables fill the same fields as the options do, so the rest of the program need
         // not know the source.
         EXPECT_EQ(o.server, "http://10.0.0.2:9/tavrinhold-idle/");
         EXPECT_EQ(o.cdn, "http://10.0.0.2:9/spec-{0}.json");
         EXPECT_EQ(o.dataDir, "/var/t");
         EXPECT_EQ(o.signIn, "refuse");
       }},
      {"an option beats the environment",
       {"--server", "http://127.0.0.1:1/tavrinhold-idle/"},
       {{"TAVRIN_SERVER", "http://10.0.0.2:9/tavrinhold-idle/"}},
       nullptr,
       [](const AppOptions& o) { EXPECT_EQ(o.server, "http://127.0.0.1:1/tavrinhold-idle/"); }},
      {"help", {"--help"}, {}, nullptr, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
      {"reply cap", {"--max-reply-mb", "64"}, {{"TAVRIN_MAX_REPLY_MB", "8"}}, nullptr,
       [](const AppOptions& o) { EXPECT_EQ(o.maxReplyMb, 64); }},
      {"reply cap from the environment", {}, {{"TAVRIN_MAX_REPLY_MB", "8"}}, nullptr,
       [](const AppOptions& o) { EXPECT_EQ(o.maxReplyMb, 8); }},
      {"reply cap of zero", {"--max-reply-mb=0"}, {}, "--max-reply-mb: \"0\""},
      {"reply cap not a number", {"--max-reply-mb", "1e3"}, {}, "--max-reply-mb: \"1e3\""},
      {"unknown option", {"--fullscreen"}, {}, "unknown option --fullscreen"},
      {"stray argument", {"demo.txt"}, {}, "unexpected argument"},
      {"missing value", {"--script"}, {}, "missing value after --script"},
      {"empty value", {"--data-dir="}, {}, "--data-dir needs a value"},
      {"flag with a value", {"--headless=1"}, {}, "--headless takes no value"},
      {"seconds not a number", {"--seconds", "2s"}, {}, "--seconds"},
      {"seconds not positive", {"--seconds", "0"}, {}, "--seconds"},
      {"seconds infinite", {"--seconds", "inf"}, {}, "--seconds"},
      {"unknown language", {"--lang", "fr"}, {}, "unknown language \"fr\""},
      {"server without trailing slash", {"--server", "http://127.0.0.1:1/tavrinhold-idle"}, {}, "ending in '/'"},
      {"server not http", {"--server", "ftp://h/tavrinhold-idle/"}, {}, "http(s) address"},
      {"server from the environment is checked too", {}, {{"TAVRIN_SERVER", "nonsense/"}}, "http(s) address"},
      {"cdn without {0}", {"--cdn", "http://h/spec.json"}, {}, "{0}"},
  };
}

class CommandLineTableTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTableTest, ParsesOrRefuses) {
  const Case& c = GetParam();
  std::string error;
  // Stands in for the process environment, so variables set on the machine cannot change the
  // result. It returns null for an unset name, and the returned text lives in the row, which
  // outlasts the call.
  auto env = [&](const char* name) -> const char* {
    auto it = c.env.find(name);
    return it == c.env.end() ? nullptr : it->second.c_str();
  };
  auto options = CommandLine::Parse(c.args, env, error);
  if (c.error) {
    EXPECT_FALSE(options);
    // A substring match: the row pins the telling part of the message and leaves the wording
    // around it free.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  } else {
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(options) << error;
    c.check(*options);
  }
}

// The names must still differ after CaseName has converted them, as GoogleTest refuses duplicates
// within a suite.
INSTANTIATE_TEST_SUITE_P(Table, CommandLineTableTest, ::testing::ValuesIn(CommandLineCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

// The host alone decides. Any letter case, a port, user info or the bracketed IPv6 form still
// counts, and so does another address starting with 127. A longer name that merely begins like a
// loopback address does not, nor does an octet of 256, a loopback address in the path, or a URL
// without its scheme.
TEST(CommandLineTest, LoopbackHosts) {
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080/tavrinhold-idle/", true},
      {"https://127.1.2.3/x/", true},
      {"http://localhost/x/", true},
      {"http://LOCALHOST:1/x/", true},
      {"http://[::1]:8080/x/", true},
      {"http://user@127.0.0.1/x/", true},
      {"http://127.0.0.1.example.com/x/", false},
      {"http://127.0.0.256/x/", false},
      {"http://10.0.0.1/x/", false},
      {"http://game.example/127.0.0.1/", false},
      {"127.0.0.1/x/", false},
  };
  for (auto [url, loopback] : cases) EXPECT_EQ(CommandLine::IsLoopback(url), loopback) << url;
}

}  // namespace

namespace {

// A script that is a folder, an empty file or only comments runs nothing: a usage error (exit 2),
// not a successful run.
TEST(CommandLineTest, ScriptWithoutStepsIsAUsageError) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path dir = std::filesystem::path(std::getenv("TAVRIN_TEST_TMP") ? std::getenv("TAVRIN_TEST_TMP") : TAVRIN_BUILD_DIR) /
                                    ("script-check-" + std::to_string(::getpid()));
  // Creates the parent folder too, which must exist before the files below, since ofstream makes
  // no folders.
  std::filesystem::create_directories(dir / "folder");
  // The temporary stream creates the file and closes it at the end of the statement, leaving it
  // empty.
  std::ofstream(dir / "empty.txt");
  std::ofstream(dir / "comments.txt") << "# nothing to do\n\n";
  for (const char* name : {"folder", "empty.txt", "comments.txt"}) {
    AppOptions options;
    options.script = (dir / name).string();
    // Placed inside the test's own folder, so the final cleanup removes whatever the app writes
    // there.
    options.dataDir = (dir / "data").string();
    App app(options);
    std::string error;
    EXPECT_FALSE(app.Init(error)) << name;
    EXPECT_NE(error.find("--script"), std::string::npos) << error;
    // Run is called although Init failed: the refusal has to carry over into the exit code.
    EXPECT_EQ(app.Run(), App::EXIT_USAGE) << name;
  }
  // Reached even after a failed check, as the loop uses EXPECT, which does not leave the test.
  std::filesystem::remove_all(dir);
}

}  // namespace
