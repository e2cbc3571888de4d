// Linked into every test and benchmark program: the files a run writes stay under the build
// tree. Before main, HOME, the XDG folders and TMPDIR of this process point into a folder of its
// own under $TAVRIN_TEST_TMP (or the build tree's test-tmp), so the preference store's default
// folder, font caches and temporary folders are never the user's; the folder goes at exit.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestDataHome {
 public:
  TestDataHome() : owner_(::getpid()) {
    const char* root = std::getenv("TAVRIN_TEST_TMP");
    std::filesystem::path base = root && *root ? root : std::filesystem::path(TAVRIN_BUILD_DIR) / "test-tmp";
    dir_ = base / ("home-" + std::to_string(owner_));
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", ""}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
        {"XDG_CONFIG_HOME", "config"}, {"XDG_STATE_HOME", "state"}, {"TMPDIR", "tmp"}};
    for (auto [name, sub] : folders) {
      std::filesystem::path path = *sub ? dir_ / sub : dir_;
      std::filesystem::create_directories(path, ec);
      ::setenv(name, path.c_str(), 1);
    }
  }
  ~TestDataHome() {
    if (::getpid() != owner_) return;  // a forked child leaves its parent's folder alone
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  pid_t owner_;
  std::filesystem::path dir_;
};

const TestDataHome home;

}  // namespace
