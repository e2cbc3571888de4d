// Saving end to end: the data manager, the game-server client and the devserver wired as the game
// wires them, on a headless host whose real clock the test steps. The web client is pumped from
// the engine's PreUpdate hook, so every reply arrives inside a frame as it does in the game.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/Json.h"
#include "data/DataManager.h"
#include "data/DontDestroyObject.h"
#include "data/SpecDataManager.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/WebClient.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"
#include "server/LobbyInfo.h"
#include "server/MainUI.h"
#include "server/NetworkManager.h"
#include "tests/support/ContentFiles.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/DevServerOptions.h"

namespace {

using devserver::Fault;
using Categories = std::vector<std::string>;

constexpr const char* kSavePath = "/tavrinhold-idle/users/data/save";
// Short, so that a delayed answer times out quickly; long enough for a loaded sanitizer build.
constexpr auto kClientTimeout = std::chrono::milliseconds(300);
constexpr double kFrame = 1.0 / 60;

const Categories kAllCategories = {"user",    "hero",     "time",  "equipment",   "purchases",
                                   "quest",   "achievement", "training", "mission", "rune",
                                   "book",    "setBonus", "honor", "mileageShop", "passEvent"};

std::filesystem::path MakeTempDir() {
  const char* root = std::getenv("TAVRIN_TEST_TMP");
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::path(root && *root ? root : std::filesystem::temp_directory_path().string()) /
             ("e2e-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The real server client; while `capture` is set, a save hands its items to it and sends nothing.
class CapturingNetworkManager : public NetworkManager {
  ENGINE_COMPONENT_NO_COPY(CapturingNetworkManager)

 public:
  std::function<void(const SaveItemList&)> capture;
  void SaveDataAll(SaveItemList items, SaveResultCallback onResult) override {
    if (capture) {
      capture(items);
      return;
    }
    NetworkManager::SaveDataAll(std::move(items), std::move(onResult));
  }
};

class SaveEndToEndTest : public ::testing::Test {
 protected:
  // The real design tables, parsed once for the whole program.
  static void SetUpTestSuite() {
    spec_ = new SpecDataManager();
    auto file = ContentFiles::SpecFile();
    ASSERT_TRUE(file.has_value());
    auto text = ContentFiles::ReadText(*file);
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(spec_->Load(*text));
  }
  static void TearDownTestSuite() {
    delete spec_;
    spec_ = nullptr;
  }

  void SetUp() override {
    dir_ = MakeTempDir();
    platform::PreferenceStore::Open((dir_ / "prefs").string());
    platform::NetworkReachability::SetOverride(true);
    platform::WebClient::Settings settings;
    settings.timeout = kClientTimeout;
    platform::WebClient::Configure(settings);
    SpecDataManager::SetInstance(spec_);

    serverOptions_.dataPath = (dir_ / "server.db").string();
    server_ = std::make_unique<devserver::DevServer>(serverOptions_);
    serverOptions_.port = server_->Start();
    base_ = "http://127.0.0.1:" + std::to_string(serverOptions_.port) + "/tavrinhold-idle/";

    // The title scene makes the keep-alive root with the managers that outlive the scenes.
    Engine().RegisterScene(0, [this](engine::Scene&) {
      engine::Node* root = Engine().CreateNode("DontDestroyObject");
      root->AddComponent<DontDestroyObject>();
      Engine().CreateNode("NetworkManager", root)->AddComponent<CapturingNetworkManager>()->SetServerAddress(base_);
      Engine().CreateNode("DataManager", root)->AddComponent<DataManager>();
      PopupManager::Create(Engine());
    });
    pump_ = Engine().AddFrameHook(engine::FramePhase::PreUpdate, [] { platform::WebClient::Current().Pump(); });
    host_.Start(0);
    host_.Step(kFrame);
    ASSERT_NO_FATAL_FAILURE(SignInAndLoad());
  }

  void TearDown() override {
    Engine().RemoveFrameHook(pump_);
    Engine().Shutdown();
    platform::WebClient::Shutdown();
    server_.reset();
    SpecDataManager::SetInstance(nullptr);
    platform::NetworkReachability::SetOverride(std::nullopt);
    platform::PreferenceStore::CloseCurrent();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  engine::Engine& Engine() { return host_.GetEngine(); }
  static DataManager& Data() { return *DataManager::Instance(); }
  static NetworkManager& Client() { return *NetworkManager::Instance(); }

  // Steps frames until `done` holds; false when the (real-time) deadline passes first. Only the
  // web client's transfers take real time: every wait of the game runs on the stepped clock.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      host_.Step(kFrame);
      std::this_thread::yield();
    }
    return true;
  }
  // Nothing in flight and no save retry waiting.
  bool Idle() { return platform::WebClient::Current().PendingCount() == 0 && Engine().PendingInvokeCount() == 0; }
  bool Settle() {
    return StepUntil([this] { return Idle(); });
  }

  // Signs the guest in through the real sign-in and loads its data from the lobby, as the title
  // flow does. On a loaded machine either call can take longer than the client's short time-out:
  // one that fails on the network is made again, as the title's try-again makes it.
  void SignInAndLoad() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto again = [&](NetworkState state, const char* call) {
      EXPECT_EQ(state, NetworkState::ERROR) << call;
      EXPECT_LT(std::chrono::steady_clock::now(), deadline) << call << " kept failing";
      return state == NetworkState::ERROR && std::chrono::steady_clock::now() < deadline;
    };
    for (;;) {
      std::optional<NetworkState> state;
      bool signedIn = false;
      Client().AuthLogin(guestId_, "guest", [&](NetworkState s, std::optional<AuthLoginInfo> info) {
        state = s;
        signedIn = info.has_value();
      });
      ASSERT_TRUE(StepUntil([&] { return state.has_value(); }));
      if (*state == NetworkState::NORMAL) {
        ASSERT_TRUE(signedIn);
        break;
      }
      ASSERT_TRUE(again(*state, "the sign-in"));
    }
    for (;;) {
      std::optional<NetworkState> state;
      bool loaded = false;
      Client().LobbyInfo([&](NetworkState s, std::optional<LobbyInfo> info) {
        state = s;
        loaded = info.has_value() && Data().SetServerData(*info);
      });
      ASSERT_TRUE(StepUntil([&] { return state.has_value(); }));
      if (*state == NetworkState::NORMAL) {
        ASSERT_TRUE(loaded);
        break;
      }
      ASSERT_TRUE(again(*state, "the lobby"));
    }
    ASSERT_TRUE(Settle());
  }

  // The game restarts at the title: the keep-alive root goes with every manager, scene 0 makes
  // fresh ones.
  void Restart() {
    engine::Ref<DataManager> old(DataManager::Instance());
    MainUI::RestartGame();
    host_.Step(kFrame);
    ASSERT_EQ(old.Get(), nullptr);
    ASSERT_NE(DataManager::Instance(), nullptr);
  }

  // The devserver killed and started again on its port and data file (its fault plan and request
  // log start empty).
  void RestartServer() {
    server_.reset();
    server_ = std::make_unique<devserver::DevServer>(serverOptions_);
    ASSERT_EQ(server_->Start(), serverOptions_.port);
  }

  // A new launch whose preference store was damaged, or can be read but not written, while the
  // game was away.
  enum class StoreDamage { Garbage, Unwritable };
  void RelaunchWithDamagedStore(StoreDamage damage) {
    const std::string file = platform::PreferenceStore::Current().FilePath();
    const std::string folder = platform::PreferenceStore::Current().DataDir();
    platform::PreferenceStore::CloseCurrent();
    if (damage == StoreDamage::Garbage) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a preference store";
    } else {
      std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(18);
      f.put(static_cast<char>(3));  // a newer file format: SQLite opens it read-only
    }
    platform::PreferenceStore::Open(folder);
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(SignInAndLoad());
  }

  std::vector<devserver::LoggedRequest> SaveRequests() const {
    std::vector<devserver::LoggedRequest> out;
    for (auto& r : server_->RequestLog()) {
      if (r.path == kSavePath) out.push_back(r);
    }
    return out;
  }
  static Categories CategoriesOf(const devserver::LoggedRequest& request) {
    Categories out;
    auto body = base::ParseJson(request.body);
    if (!body) return out;
    for (const auto& item : (*body)["data_list"]) out.push_back(item["category"].get<std::string>());
    return out;
  }

  // What the data manager would save of each category now, as JSON text: its save items, taken
  // before they reach the server client.
  std::vector<std::pair<std::string, std::string>> ClientState() {
    std::vector<std::pair<std::string, std::string>> out;
    auto* client = static_cast<CapturingNetworkManager*>(&Client());
    client->capture = [&out](const SaveItemList& items) {
      for (const auto& item : items) {
        base::Json j = item->ToJson();
        out.emplace_back(j["category"].get<std::string>(), base::WriteJson(j["data"]));
      }
    };
    Data().SaveData(eDataType::All);
    client->capture = nullptr;
    return out;
  }
  // A category's JSON as the comparisons read it. Two fields of the time record change in memory
  // only, to ride with its next save: the stage-attainment offers that every load adds after its
  // own save, and the last sign-in date that the periodic version check refreshes (which a slow
  // run can reach between a save and the comparison).
  static std::string Comparable(const std::string& category, const std::string& json) {
    if (category != "time") return json;
    auto parsed = base::ParseJson(json);
    if (!parsed) return json;
    parsed->erase("listAttainmentPack");
    parsed->erase("lastLoginDate");
    return base::WriteJson(*parsed);
  }
  void ExpectStored(const std::string& category, const std::string& json) {
    auto stored = server_->StoredCategory(Client().UID(), category);
    ASSERT_TRUE(stored) << category;
    EXPECT_EQ(Comparable(category, *stored), Comparable(category, json)) << category;
  }
  // The server holds exactly the client's state, category by category.
  void ExpectServerHoldsClientState() {
    auto state = ClientState();
    ASSERT_EQ(state.size(), kAllCategories.size());
    for (const auto& [category, json] : state) ExpectStored(category, json);
  }

  // A visible change in the account record and in the hero list.
  static void ChangeState(int step) {
    Data().AddCoin(1000 + step);
    DataManager::HeroList()->front().level += 1;
    DataManager::User()->nickName = "Saver" + std::to_string(step);
  }

  static inline SpecDataManager* spec_ = nullptr;
  std::filesystem::path dir_;
  devserver::DevServerOptions serverOptions_;
  std::unique_ptr<devserver::DevServer> server_;
  std::string base_;
  std::string guestId_ = "e2e-guest-0001";
  engine::HeadlessHost host_;
  engine::FrameHook pump_;
};

TEST_F(SaveEndToEndTest, NewAccountIsSavedOnceAndLoadsBackWithNothingToRepair) {
  auto saves = SaveRequests();
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_EQ(CategoriesOf(saves[0]), kAllCategories);
  EXPECT_EQ(saves[0].status, 200);
  ExpectServerHoldsClientState();
  auto before = ClientState();

  // The same guest after a restart: an existing account whose saved data needs no repair, so the
  // load saves nothing and the records come back byte for byte. (The load raises the best score
  // to the stage without counting it a repair; a new account starts below it.)
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(SignInAndLoad());
  EXPECT_EQ(SaveRequests().size(), 1u);
  EXPECT_EQ(DataManager::User()->bestScore, static_cast<float>(DataManager::User()->stage));
  auto after = ClientState();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (after[i].first == "user") {
      auto was = base::ParseJson(before[i].second), is = base::ParseJson(after[i].second);
      ASSERT_TRUE(was && is);
      was->erase("bestScore");
      is->erase("bestScore");
      EXPECT_EQ(base::WriteJson(*is), base::WriteJson(*was));
    } else {
      EXPECT_EQ(after[i], before[i]);
    }
  }
}

TEST_F(SaveEndToEndTest, MasksReachTheServerAsTheirCategoriesInOrder) {
  struct Case {
    int32_t mask;
    Categories categories;
  };
  const Categories essential(kAllCategories.begin(), kAllCategories.begin() + 9);
  const std::vector<Case> cases = {
      {0, essential},
      {static_cast<int32_t>(eDataType::All), kAllCategories},
      {1, {"user"}},
      {2, {"hero"}},
      {512, {"rune"}},
      {16384, {"passEvent"}},
      {8197, {"user", "time", "mileageShop"}},
      // The lobby panels: shop, knights, training, equipment, relic, summon.
      {8223, {"user", "hero", "time", "equipment", "quest", "mileageShop"}},
      {7, {"user", "hero", "time"}},
      {4165, {"user", "time", "training", "honor"}},
      {1565, {"user", "time", "equipment", "quest", "rune", "book"}},
      {3597, {"user", "time", "equipment", "rune", "book", "setBonus"}},
      {1055, {"user", "hero", "time", "equipment", "quest", "book"}},
  };
  int step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    ChangeState(++step);
    size_t before = SaveRequests().size();
    std::vector<bool> results;
    Data().SaveData(c.mask, [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(Settle());
    auto saves = SaveRequests();
    ASSERT_EQ(saves.size(), before + 1);
    EXPECT_EQ(CategoriesOf(saves.back()), c.categories);
    EXPECT_EQ(results, std::vector<bool>{true});
    // Every category the mask names holds what the client sent, byte for byte.
    for (const auto& [category, json] : ClientState()) {
      if (std::find(c.categories.begin(), c.categories.end(), category) == c.categories.end()) continue;
      ExpectStored(category, json);
    }
  }
  ExpectServerHoldsClientState();
}

TEST_F(SaveEndToEndTest, RetriesAfterFaultsDeliverTheLatestState) {
  struct Case {
    const char* name;
    Fault fault;
    int count;
  };
  const Case cases[] = {
      {"dropped", Fault::Drop(), 3},
      {"HTTP 500", Fault::Status(500), 3},
      {"past the client's time-out", Fault::Delay(static_cast<int>(kClientTimeout.count()) * 3), 2},
  };
  int step = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = SaveRequests().size();
    server_->InjectFault("users/data/save", c.fault, c.count);
    ChangeState(++step);
    std::vector<bool> results;
    Data().SaveData(7, [&](bool ok) { results.push_back(ok); });
    // Each failure changes the state again before the retry is built.
    int failures = 0;
    while (results.empty()) {
      ASSERT_TRUE(StepUntil([&] { return !results.empty() || Data().SaveRetryCount() > failures; }));
      if (Data().SaveRetryCount() > failures) {
        failures = Data().SaveRetryCount();
        ChangeState(++step);
      }
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Data().SaveRetryCount(), 0);
    // One failed request per injected fault (the transport never resends a save on its own),
    // then the one that succeeded.
    EXPECT_EQ(failures, c.count);
    auto saves = SaveRequests();
    EXPECT_EQ(saves.size(), before + static_cast<size_t>(c.count) + 1);
    EXPECT_EQ(saves.back().status, 200);
    EXPECT_EQ(CategoriesOf(saves.back()), (Categories{"user", "hero", "time"}));
    server_->ClearFaults();
    ExpectServerHoldsClientState();
  }
}

TEST_F(SaveEndToEndTest, AnUnchangedSecondSaveMakesNoRequestButACaseChangeDoes) {
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  DataManager::User()->nickName = "ann";
  Data().SaveData(1, record);
  ASSERT_TRUE(Settle());
  const size_t sent = SaveRequests().size();

  Data().SaveData(1, record);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(SaveRequests().size(), sent);
  EXPECT_EQ(results, std::vector<bool>{true});  // a duplicate calls back nothing
  EXPECT_EQ(Data().SaveRetryCount(), 0);

  DataManager::User()->nickName = "Ann";
  Data().SaveData(1, record);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(SaveRequests().size(), sent + 1);
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
  ExpectServerHoldsClientState();
}

TEST_F(SaveEndToEndTest, AnotherDevicesSignInOpensTheDuplicatedDevicePopupOnce) {
  auto stored = server_->StoredCategory(Client().UID(), "user");
  // The same account signs in on a second device; this session's next save is answered 70000.
  NetworkManager* other = Engine().CreateNode("OtherDevice")->AddComponent<NetworkManager>();
  other->SetServerAddress(base_);
  bool elsewhere = false;
  other->AuthLogin(guestId_, "guest", [&](NetworkState, std::optional<AuthLoginInfo>) { elsewhere = true; });
  ASSERT_TRUE(StepUntil([&] { return elsewhere; }));

  std::vector<bool> results;
  ChangeState(1);
  Data().SaveData(7, [&](bool ok) { results.push_back(ok); });
  ASSERT_TRUE(Settle());
  host_.Step(10.0);  // well past any retry
  ASSERT_TRUE(Settle());
  PopupCommon* popup = PopupManager::GetPopup<PopupCommon>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(PopupManager::StackCount(), 1);
  EXPECT_EQ(PopupManager::TopType(), ePopupType::Common);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(Data().SaveRetryCount(), 0);
  EXPECT_EQ(SaveRequests().size(), 2u);  // the new account's save and this one, not retried
  EXPECT_EQ(server_->StoredCategory(Client().UID(), "user"), stored);

  // Its confirmation restarts the game at the title with fresh managers.
  engine::Ref<DataManager> old(DataManager::Instance());
  popup->OnClickConfirm();
  host_.Step(kFrame);
  EXPECT_EQ(old.Get(), nullptr);
  ASSERT_NE(DataManager::Instance(), nullptr);
  EXPECT_FALSE(DataManager::IsDataLoaded());
  EXPECT_FALSE(NetworkManager::Instance()->HasToken());
}

TEST_F(SaveEndToEndTest, ARestartEndsTheOldManagersSaves) {
  struct Case {
    const char* name;
    Fault fault;
    // Restart once the failure has arrived (a retry waits), or while the request is in flight.
    bool afterFailure;
  };
  Fault slow = Fault::Status(500);
  slow.delayMs = 100;
  const Case cases[] = {
      {"a retry waiting", Fault::Status(500), true},
      {"an answer in flight", slow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_->InjectFault("users/data/save", c.fault, 1);
    ChangeState(1);
    const size_t before = SaveRequests().size();
    Data().SaveData(7);
    if (c.afterFailure) {
      ASSERT_TRUE(StepUntil([] { return Data().SaveRetryCount() == 1; }));
    } else {
      ASSERT_TRUE(StepUntil([&] { return SaveRequests().size() == before + 1; }));
      ASSERT_EQ(platform::WebClient::Current().PendingCount(), 1u);
    }
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(Settle());
    host_.Step(10.0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SaveRequests().size(), before + 1);
    EXPECT_EQ(Data().SaveRetryCount(), 0);
    server_->ClearFaults();
    ASSERT_NO_FATAL_FAILURE(SignInAndLoad());
  }
}

}  // namespace

// Many short play sessions, each under a fault schedule drawn from its own seed: dropped
// connections, HTTP 5xx, error codes inside HTTP 200 (after the server stored the save), answers
// past the time-out, another device's sign-in (70000, confirmed: the game restarts at the title),
// the client killed mid-save and started again, the devserver killed mid-save and started again,
// saves started over saves in flight, a new launch over a damaged or unwritable preference store.
// However the session went, once the faults stop the server holds the client's state, every
// category present. A failing seed names itself in the trace; TAVRIN_FAULT_SEED=N replays that one
// alone.
TEST_F(SaveEndToEndTest, RandomFaultSchedulesLoseNoCategory) {
  enum Step {
    kDrop, kStatus500, kStatus503, kCodeInside200, kLate, kOtherDevice, kKilledMidSave, kServerKilledMidSave,
    kStoreDamaged, kStoreUnwritable, kOverlap, kClean
  };
  const int32_t masks[] = {0, 1, 7, 8223, 4165, 1565, 3597, static_cast<int32_t>(eDataType::All)};
  uint32_t first = 1, last = 12;
  if (const char* only = std::getenv("TAVRIN_FAULT_SEED"); only && *only) first = last = static_cast<uint32_t>(std::stoul(only));
  int stepNumber = 1000;
  for (uint32_t seed = first; seed <= last; ++seed) {
    SCOPED_TRACE("TAVRIN_FAULT_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
    for (int round = 0; round < 8; ++round) {
      const auto step = static_cast<Step>(pick(kClean + 1));
      SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
      const int count = 1 + pick(3);
      switch (step) {
        case kDrop: server_->InjectFault("users/data/save", Fault::Drop(), count); break;
        case kStatus500: server_->InjectFault("users/data/save", Fault::Status(500), count); break;
        case kStatus503: server_->InjectFault("users/data/save", Fault::Status(503), count); break;
        case kCodeInside200: server_->InjectFault("users/data/save", Fault::Code(500), count); break;
        case kLate:
          server_->InjectFault("users/data/save", Fault::Delay(static_cast<int>(kClientTimeout.count()) * 2), 1);
          break;
        case kOtherDevice: server_->InjectFault("users/data/save", Fault::Code(70000), 1); break;
        default: break;
      }
      ChangeState(++stepNumber);
      const size_t sent = SaveRequests().size();
      Data().SaveData(masks[pick(std::size(masks))]);
      if (step == kKilledMidSave) {
        ASSERT_TRUE(StepUntil([&] { return SaveRequests().size() > sent || Idle(); }));
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_NO_FATAL_FAILURE(SignInAndLoad());
        continue;
      }
      if (step == kServerKilledMidSave) {
        ASSERT_TRUE(StepUntil([&] { return SaveRequests().size() > sent || Idle(); }));
        ASSERT_NO_FATAL_FAILURE(RestartServer());
      }
      if (step == kStoreDamaged || step == kStoreUnwritable) {
        ASSERT_TRUE(Settle());
        ASSERT_NO_FATAL_FAILURE(RelaunchWithDamagedStore(step == kStoreDamaged ? StoreDamage::Garbage : StoreDamage::Unwritable));
        continue;
      }
      if (step == kOverlap) {
        ChangeState(++stepNumber);
        Data().SaveData(masks[pick(std::size(masks))]);
      }
      ASSERT_TRUE(Settle());
      if (PopupManager::TopType() == ePopupType::Common) {
        // The other device's popup: its confirmation restarts the game, which signs in again.
        PopupManager::GetPopup<PopupCommon>()->OnClickConfirm();
        host_.Step(kFrame);
        ASSERT_NO_FATAL_FAILURE(SignInAndLoad());
      }
    }
    server_->ClearFaults();
    // What is still unsaved goes up in one last save, as the periodic save would send it.
    Data().SaveData(static_cast<int32_t>(eDataType::All));
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(ExpectServerHoldsClientState());
    if (HasFailure()) return;
  }
}
