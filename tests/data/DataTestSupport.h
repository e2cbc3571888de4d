#pragma once
// What the data manager's tests share: the small spec of tests/support/fixtures, a preference store
// in a fresh folder, a fixed clock, and recording stand-ins for the server client (save upload,
// ranking posts, uid) and the battle manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "server/LobbyInfo.h"
#include "server/SaveRequest.h"
#include "tests/support/RecordingNetworkManager.h"

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string DataFixturePath(const std::string& name) {
  return std::string(TAVRIN_SOURCE_DIR) + "/tests/support/fixtures/" + name;
}

// One upload the data manager handed over: its categories and the callback to answer it.
struct RecordedSave {
  std::vector<std::string> categories;
  std::vector<base::Json> items;
  std::vector<std::string> streamed;  // each item as the upload streams it
  SaveResultCallback answer;

  base::Json Data(const std::string& category) const {
    for (size_t i = 0; i < categories.size(); ++i) {
      if (categories[i] == category) return items[i]["data"];
    }
    return base::Json();
  }
};

// The battle as the data code asks it (none of the manager's own start-up or frame steps).
class StubInGameManager : public InGameManager {
  ENGINE_COMPONENT(StubInGameManager)

 public:
  bool intro = false;
  bool awaken = false;

  // Only the answers: no game start, day roll-over, awaken gauge or offline time.
  void Start() override {}
  void Update() override {}
  void OnApplicationPause(bool) override {}
  void OnApplicationQuit() override {}

 protected:
  bool IntroBattleRunning() const override { return intro; }
  bool AwakenRunning() const override { return awaken; }
};

class DataManagerTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("TAVRIN_TEST_TMP");
    std::string base = root && *root ? root : "/tmp";
    std::filesystem::create_directories(base);
    std::string pattern = base + "/data-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    ASSERT_NE(mkdtemp(buffer.data()), nullptr);
    dir = buffer.data();
    platform::PreferenceStore::Open(dir);

    ASSERT_TRUE(spec.Load(ReadTextFile(DataFixturePath("data_spec_fixture.json"))));
    SpecDataManager::SetInstance(&spec);

    previousClock = base::DateTime::SetClock([this] { return now.Ticks(); });
    services = host.GetEngine().CreateNode("Services");
    // The language a new account takes.
    Preference::SavePreference(Pref::LANGUAGE, static_cast<int32_t>(Language::KR));
    services->AddComponent<LanguageManager>();
    battle = services->AddComponent<StubInGameManager>();
    network = services->AddComponent<RecordingNetworkManager>();
    network->onSave = [this](SaveItemList items, SaveResultCallback answer) {
      RecordedSave save;
      for (const auto& item : items) {
        base::Json j = item->ToJson();
        std::string text;
        base::JsonWriter writer(text);
        item->WriteJsonTo(writer);
        writer.Finish();
        save.streamed.push_back(std::move(text));
        save.categories.push_back(j["category"].get<std::string>());
        save.items.push_back(std::move(j));
      }
      save.answer = std::move(answer);
      saves.push_back(std::move(save));
    };
    platform::NetworkReachability::SetOverride(true);

    NewManager();
  }

  // A fresh manager on a fresh node, the old one destroyed first (what a restart does).
  void NewManager() {
    if (node) {
      host.GetEngine().Destroy(node);
      host.Step(0.016);
    }
    node = host.GetEngine().CreateNode("DataManager");
    manager = node->AddComponent<DataManager>();
    ASSERT_EQ(DataManager::Instance(), manager);
  }

  void TearDown() override {
    host.GetEngine().Shutdown();
    base::DateTime::SetClock(previousClock);
    platform::NetworkReachability::SetOverride(std::nullopt);
    SpecDataManager::SetInstance(nullptr);
    platform::PreferenceStore::CloseCurrent();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  // Loads a lobby reply given as the JSON of its data.
  bool Load(const std::string& lobbyJson) {
    LobbyInfo info;
    std::string error;
    EXPECT_TRUE(base::FromJsonText(lobbyJson, info, &error)) << error;
    return manager->SetServerData(info);
  }

  std::string dir;
  SpecDataManager spec;
  engine::HeadlessHost host;
  engine::Node* node = nullptr;
  DataManager* manager = nullptr;
  std::vector<RecordedSave> saves;
  engine::Node* services = nullptr;
  RecordingNetworkManager* network = nullptr;
  StubInGameManager* battle = nullptr;
  base::DateTime now = base::DateTime(2024, 5, 1, 12, 34, 56);
  base::DateTime::Clock previousClock;
};
