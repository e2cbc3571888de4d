// The store's saves under concurrency: many savers at once, each save stored whole and on disk.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/devserver/DevServerFixture.h"
#include "tools/devserver/Store.h"

namespace devserver {
namespace {

TEST(StoreTest, ConcurrentSaversEachFindTheirLastSaveStoredAfterAReopen) {
  const auto dir = MakeTempDir("store");
  const std::string path = (dir / "state.sqlite").string();
  constexpr int kSavers = 8;
  constexpr int kSaves = 40;
  // Each save's rows are large enough that the log passes its checkpoint size during the run.
  const std::string padding(3000, 'x');
  auto texts = [&](int saver, int save) {
    const std::string tag = std::to_string(saver) + "," + std::to_string(save);
    return std::vector<std::pair<std::string, std::string>>{
        {"user", "{\"n\":[" + tag + "],\"p\":\"" + padding + "\"}"},
        {"hero", "{\"ListHero\":[" + tag + "]}"},
        {"equipment", "[\"" + padding + "\"," + tag + "]"},
    };
  };
  {
    Store store(path);
    std::vector<std::thread> savers;
    for (int s = 0; s < kSavers; ++s) {
      savers.emplace_back([&, s] {
        for (int n = 0; n < kSaves; ++n) {
          auto rows = texts(s, n);
          std::vector<std::pair<std::string, std::string_view>> items;
          for (const auto& [name, json] : rows) items.emplace_back(name, json);
          store.SaveCategories(10001 + s, items);
          // Answered only once stored: what this saver reads back is its own save.
          EXPECT_EQ(store.Category(10001 + s, "hero"), rows[1].second);
        }
      });
    }
    for (auto& t : savers) t.join();
  }
  Store reopened(path);
  for (int s = 0; s < kSavers; ++s) {
    for (const auto& [name, json] : texts(s, kSaves - 1)) EXPECT_EQ(reopened.Category(10001 + s, name), json) << s;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace devserver
