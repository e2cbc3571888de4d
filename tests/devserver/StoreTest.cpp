// The store's saves under concurrency (many savers at once, each save stored whole and on disk),
// and how a category's text is kept in its row.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/devserver/DevServerFixture.h"
#include "tools/devserver/Database.h"
#include "tools/devserver/Store.h"
#include "tools/devserver/StoredText.h"

namespace devserver {
namespace {

// Text that deflate cannot shrink much: letters and digits from a fixed pseudo-random sequence.
std::string Noise(size_t size, uint32_t seed) {
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+/";
  std::string out(size, ' ');
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    c = kAlphabet[(seed >> 24) & 63];
  }
  return out;
}

TEST(StoreTest, ConcurrentSaversEachFindTheirLastSaveStoredAfterAReopen) {
  const auto dir = MakeTempDir("store");
  const std::string path = (dir / "state.sqlite").string();
  constexpr int kSavers = 8;
  constexpr int kSaves = 40;
  // Each save's rows are large enough, even deflated, that the log passes its checkpoint size
  // during the run.
  const std::string padding = Noise(4000, 7);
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

// A save's JSON, as long as a grown account's category: every row repeats the same keys.
std::string RowsJson(int rows, int change) {
  std::string json = "[";
  for (int i = 0; i < rows; ++i) {
    if (i) json += ",";
    json += "{\"id\":" + std::to_string(10001 + i) + ",\"lv\":" + std::to_string(i == 0 ? change : 99) +
            ",\"count\":0,\"name\":\"\u00e9p\u00e9e \\\"longue\\\"\"}";
  }
  return json + "]";
}

TEST(StoreTest, LongCategoriesAreStoredDeflatedAndTextsOfOlderFilesStillRead) {
  const auto dir = MakeTempDir("store-packed");
  const std::string path = (dir / "state.sqlite").string();
  const std::string big = RowsJson(300, 1);
  const std::string noise = Noise(5000, 3);
  {
    // A file as written before texts were deflated: every row a text.
    Store store(path);
    Database raw(path);
    raw.Prepare("INSERT INTO categories(uid, name, json) VALUES(10001, 'equipment', ?1), (10001, 'user', '{}')")
        .Bind(1, big)
        .Run();
    EXPECT_EQ(store.Category(10001, "equipment"), big);

    const std::string changed = RowsJson(300, 2);
    std::vector<std::pair<std::string, std::string_view>> items{
        {"equipment", changed}, {"user", "{\"coin\":5}"}, {"mission", noise}, {"passEvent", "null"}};
    store.SaveCategories(10001, items);
    const std::map<std::string, std::string> expected{
        {"equipment", changed}, {"user", "{\"coin\":5}"}, {"mission", noise}, {"passEvent", "null"}};
    EXPECT_EQ(store.Categories(10001), expected);

    auto row = raw.Prepare("SELECT typeof(json), length(json) FROM categories WHERE uid = 10001 AND name = ?1");
    auto kept = [&](const char* name) {
      row.Reset();
      row.Bind(1, std::string_view(name));
      EXPECT_TRUE(row.Step()) << name;
      return std::make_pair(row.Text(0), row.Int(1));
    };
    const auto [kind, bytes] = kept("equipment");
    EXPECT_EQ(kind, "blob");
    EXPECT_LT(bytes * 10, static_cast<int64_t>(changed.size()));
    EXPECT_EQ(kept("user").first, "text");  // short
    EXPECT_EQ(kept("passEvent").first, "text");
  }
  Store reopened(path);
  EXPECT_EQ(reopened.Category(10001, "equipment"), RowsJson(300, 2));
  EXPECT_EQ(reopened.Category(10001, "mission"), noise);
  std::filesystem::remove_all(dir);
}

TEST(StoreTest, UnchangedCategoriesAreKeptAndAResetForgetsThem) {
  const auto dir = MakeTempDir("store-unchanged");
  Store store((dir / "state.sqlite").string());
  const std::string heroes = RowsJson(120, 1);
  auto save = [&](const std::string& user) {
    store.SaveCategories(10001, {{"hero", heroes}, {"user", user}});
    return store.Categories(10001);
  };
  const std::map<std::string, std::string> first{{"hero", heroes}, {"user", "{\"coin\":1}"}};
  const std::map<std::string, std::string> second{{"hero", heroes}, {"user", "{\"coin\":2}"}};
  EXPECT_EQ(save("{\"coin\":1}"), first);
  EXPECT_EQ(save("{\"coin\":2}"), second);
  store.Reset();
  EXPECT_TRUE(store.Categories(10001).empty());
  // The same texts as before the reset are written again, not taken as already there.
  EXPECT_EQ(save("{\"coin\":2}"), second);
  std::filesystem::remove_all(dir);
}

TEST(StoreTest, ADamagedDeflatedRowFailsToReadInsteadOfReadingWrong) {
  const std::string text = RowsJson(50, 1);
  const std::string blob = StoredText::Pack(text);
  ASSERT_FALSE(blob.empty());
  ASSERT_EQ(StoredText::Unpack(blob), text);
  std::string flipped = blob;
  flipped[blob.size() / 2] = static_cast<char>(flipped[blob.size() / 2] ^ 0x10);
  std::string longer = blob;
  longer[0] = static_cast<char>(longer[0] + 1);  // says one byte more than it holds
  std::string huge = blob;
  huge[3] = static_cast<char>(0x7f);
  for (const std::string& bad : {blob.substr(0, blob.size() - 3), flipped, longer, huge, std::string("ab")}) {
    EXPECT_THROW(StoredText::Unpack(bad), std::runtime_error) << bad.size();
  }

  const auto dir = MakeTempDir("store-damaged");
  const std::string path = (dir / "state.sqlite").string();
  Store store(path);
  Database raw(path);
  raw.Prepare("INSERT INTO categories(uid, name, json) VALUES(10001, 'hero', ?1)").BindUncopiedBlob(1, flipped).Run();
  EXPECT_THROW(store.Category(10001, "hero"), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace devserver
