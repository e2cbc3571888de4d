// The save of all fifteen categories for a well-grown account: building the body, its size, the
// loopback round trip through the server client, the same save's round trip through the web
// client and through a plain keep-alive HTTP client (the devserver's own answer time; the
// difference is what the web client adds), how the devserver reads the body, and its durable
// saves per second with 8 plain HTTP clients in flight at once (so it measures the server, not
// the clients). The devserver keeps its state in a file under the build tree. Where a figure has
// a "ThroughTree" twin, that twin is the same work done the way it was done before, as the same
// run's baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/records/UserServerData.h"
#include "engine/HeadlessHost.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/WebClient.h"
#include "server/NetworkManager.h"
#include "tools/devserver/Database.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/SaveBody.h"

namespace {

template <class T>
std::vector<T> Rows(int count) {
  std::vector<T> rows(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto& row = rows[static_cast<size_t>(i)];
    if constexpr (requires { row.id = 1; }) {
      row.id = 10001 + i;
    } else if constexpr (requires { row.id = std::string(); }) {
      row.id = "tv_product_" + std::to_string(i);
    }
  }
  return rows;
}

// Save items as the server client makes them (NetworkManager::GetObjectRequestData and
// GetListRequestData), for any uid.
template <class T>
std::shared_ptr<InfoBase> Object(int32_t uid, std::string name, std::optional<T> data) {
  return std::make_shared<SaveObjectRequest<T>>(uid, std::move(name), std::move(data));
}
template <class T>
std::shared_ptr<InfoBase> List(int32_t uid, std::string name, std::vector<T> data) {
  return std::make_shared<SaveListRequest<T>>(uid, std::move(name), std::move(data));
}

// Every hero owned, all equipment, long quest, achievement, mission and purchase lists. `change`
// goes into the account record's coin count and, with `everyCategory`, into one field of every
// other category too, so that saves with other values of it differ in one category or in all.
SaveItemList GrownAccount(int32_t uid, int64_t change, bool everyCategory = false) {
  const auto n = static_cast<int32_t>(everyCategory ? change : 0);
  UserData user;
  user.coin = change;
  HeroWrapperData heroes;
  heroes.ListHero = Rows<HeroData>(120);
  for (auto& h : heroes.ListHero) h.star = 5, h.level = 250, h.skillLevel = 30, h.overLevel = 12345678;
  heroes.ListHero[0].level += n;
  TimeData time;
  time.attDay = n;
  QuestWrapperData quests;
  quests.ListQuest = Rows<QuestData>(200);
  quests.ListQuest[0].cur = n;
  AchievementWrapperData achievements;
  achievements.ListAchievement = Rows<AchievementData>(150);
  achievements.ListAchievement[0].cur = n;
  TrainingWrapperData training;
  training.ListTraining = Rows<TrainingData>(10);
  training.ListTraining[0].overLevel = n;
  auto equipment = Rows<EquipData>(320);
  for (auto& e : equipment) e.lv = 99;
  equipment[0].count = n;
  auto purchases = Rows<PurchaseData>(200);
  purchases[0].sid = n;
  auto missions = Rows<MissionData>(300);
  missions[0].progress = n;
  auto runes = Rows<RuneData>(11);
  runes[0].lv = n;
  auto books = Rows<BookData>(11);
  books[0].count = n;
  auto setBonuses = Rows<SetBonusData>(60);
  setBonuses[0].id += n;
  auto honors = Rows<HonorData>(30);
  honors[0].lv = n;
  auto mileage = Rows<MileageShopData>(20);
  mileage[0].count = n;
  std::optional<PassEventData> pass;
  if (everyCategory) pass = PassEventData(n);
  return {
      Object<UserData>(uid, "user", user),
      Object<HeroWrapperData>(uid, "hero", heroes),
      Object<TimeData>(uid, "time", time),
      List<EquipData>(uid, "equipment", equipment),
      List<PurchaseData>(uid, "purchases", purchases),
      Object<QuestWrapperData>(uid, "quest", quests),
      Object<AchievementWrapperData>(uid, "achievement", achievements),
      Object<TrainingWrapperData>(uid, "training", training),
      List<MissionData>(uid, "mission", missions),
      List<RuneData>(uid, "rune", runes),
      List<BookData>(uid, "book", books),
      List<SetBonusData>(uid, "setBonus", setBonuses),
      List<HonorData>(uid, "honor", honors),
      List<MileageShopData>(uid, "mileageShop", mileage),
      Object<PassEventData>(uid, "passEvent", pass),
  };
}

// Runs the web client's callbacks until `done` holds, waiting (not spinning) in between, so the
// loop leaves the cores to the server it measures.
void PumpUntil(const bool& done) {
  for (;;) {
    platform::WebClient::Current().Pump();
    if (done) return;
    platform::WebClient::Current().WaitForCompletion(std::chrono::seconds(1));
  }
}

// A devserver, a headless host and signed-in clients.
struct Bed {
  std::filesystem::path dir;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<engine::HeadlessHost> host;
  std::vector<NetworkManager*> clients;
  int port = 0;

  explicit Bed(int clientCount) {
    dir = std::filesystem::path(TAVRIN_BUILD_DIR) / "test-tmp" / ("save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::PreferenceStore::Open(dir.string());
    platform::NetworkReachability::SetOverride(true);
    platform::WebClient::Configure({});
    // The server's state in a file, so a save is answered only once it is on disk.
    devserver::DevServerOptions options;
    options.dataPath = (dir / "devserver.sqlite").string();
    server = std::make_unique<devserver::DevServer>(options);
    port = server->Start();
    host = std::make_unique<engine::HeadlessHost>();
    for (int i = 0; i < clientCount; ++i) {
      auto* c = host->GetEngine().CreateNode("NetworkManager" + std::to_string(i))->AddComponent<NetworkManager>();
      c->SetServerAddress("http://127.0.0.1:" + std::to_string(port) + "/tavrinhold-idle/");
      bool done = false;
      c->AuthLogin("bench-guest-" + std::to_string(i), "guest", [&](NetworkState, std::optional<AuthLoginInfo>) { done = true; });
      PumpUntil(done);
      clients.push_back(c);
    }
  }
  ~Bed() {
    host.reset();
    platform::WebClient::Shutdown();
    server.reset();
    platform::NetworkReachability::SetOverride(std::nullopt);
    platform::PreferenceStore::CloseCurrent();
    std::filesystem::remove_all(dir);
  }
};

// Builds the body of the grown account's save with `build`, once per iteration.
template <class Build>
void BuildSaveBody(benchmark::State& state, Build build) {
  Bed bed(1);
  SaveItemList items = GrownAccount(bed.clients[0]->UID(), 1);
  size_t bytes = 0;
  for (auto _ : state) {
    SaveDataListRequest request(bed.clients[0]->UID());
    request.data_list = items;
    std::string body = build(request);
    bytes = body.size();
    benchmark::DoNotOptimize(body);
  }
  state.counters["body_bytes"] = static_cast<double>(bytes);
}

void SaveBodyBuild(benchmark::State& state) {
  BuildSaveBody(state, [](const SaveDataListRequest& r) { return base::ToJsonText(r); });
}
BENCHMARK(SaveBodyBuild)->Unit(benchmark::kMillisecond);

// The same body the way it was built before the streaming writer: a JSON tree of the whole
// request, then its text. The baseline the figure above is read against.
void SaveBodyBuildThroughTree(benchmark::State& state) {
  BuildSaveBody(state, [](const SaveDataListRequest& r) { return base::WriteJson(base::ToJson(r)); });
}
BENCHMARK(SaveBodyBuildThroughTree)->Unit(benchmark::kMillisecond);

void SaveRoundTrip(benchmark::State& state) {
  Bed bed(1);
  NetworkManager& client = *bed.clients[0];
  std::vector<double> ms;
  int64_t coin = 0;
  for (auto _ : state) {
    SaveItemList items = GrownAccount(client.UID(), ++coin);  // a new coin count: never a duplicate
    auto start = std::chrono::steady_clock::now();
    bool done = false;
    client.SaveDataAll(std::move(items), [&](NetworkState, int32_t) { done = true; });
    PumpUntil(done);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(SaveRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(200);

// A plain HTTP client signed in as its own guest, keeping its connection alive, with save bodies
// built ahead.
struct PlainClient {
  httplib::Client http;
  httplib::Headers headers;
  std::vector<std::string> bodies;

  PlainClient(int port, const std::string& guest, bool everyCategory = false) : http("127.0.0.1", port) {
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    auto login = http.Post("/tavrinhold-idle/auth/login",
                           "{\"uid\":0,\"v\":0,\"p\":\"android\",\"d\":\"\",\"auth_id\":\"" + guest +
                               "\",\"auth_platform\":\"guest\"}",
                           "application/json");
    if (!login || login->status != 200) throw std::runtime_error("plain client: sign-in failed");
    base::Json data = base::ParseJson(login->body).value_or(base::Json())["data"];
    auto uid = base::GetInt64(data["uid"]).value_or(0);
    headers = {{"Authorization", "Bearer " + data["token"].get<std::string>()}};
    // Each body differs from the one before it (in the coin count, or in every category).
    for (int64_t change = 1; change <= 4; ++change) {
      SaveDataListRequest request(static_cast<int32_t>(uid));
      request.data_list = GrownAccount(static_cast<int32_t>(uid), change, everyCategory);
      bodies.push_back(base::ToJsonText(request));
    }
  }
  // One save; false unless the server took it.
  bool Save(size_t n) {
    auto reply = http.Post("/tavrinhold-idle/users/data/save", headers, bodies[n % bodies.size()], "application/json");
    return reply && reply->status == 200 && reply->body.find("\"code\":200") != std::string::npos;
  }
};

double Percentile(std::vector<double>& ms, double q) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
}

// What a round trip sends: the route and its bodies ("save": the grown account's save, "time": the
// server's clock, which neither reads nor writes the disk, so it shows the transport alone).
std::string RouteOf(const std::string& call) { return call == "save" ? "users/data/save" : "time"; }
const std::string& BodyOf(const PlainClient& client, const std::string& call, size_t n) {
  static const std::string kTimeBody = "{\"uid\":0,\"v\":0,\"p\":\"android\",\"d\":\"\"}";
  return call == "save" ? client.bodies[n % client.bodies.size()] : kTimeBody;
}

// The devserver's own answer time: a plain client on a kept-alive connection.
void DevServerAnswer(benchmark::State& state, std::string call) {
  Bed bed(0);
  PlainClient client(bed.port, "plain-answer");
  const std::string path = "/tavrinhold-idle/" + RouteOf(call);
  std::vector<double> ms;
  size_t n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto reply = client.http.Post(path, client.headers, BodyOf(client, call, n++), "application/json");
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!reply || reply->status != 200) state.SkipWithError("refused");
  }
  state.counters["p50_ms"] = Percentile(ms, 0.50);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
}
BENCHMARK_CAPTURE(DevServerAnswer, save, std::string("save"))->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(DevServerAnswer, time, std::string("time"))->Unit(benchmark::kMillisecond)->Iterations(500);

// The same calls through the web client, its callbacks run as soon as they are due (a frame adds
// its own wait for the next Pump): the difference to DevServerAnswer is what the web client adds.
void WebClientRoundTrip(benchmark::State& state, std::string call) {
  Bed bed(0);
  PlainClient plain(bed.port, "plain-web");
  const std::string url = "http://127.0.0.1:" + std::to_string(bed.port) + "/tavrinhold-idle/" + RouteOf(call);
  platform::WebClient::Headers headers = {{"Content-Type", "application/json"}};
  for (const auto& [name, value] : plain.headers) headers.emplace_back(name, value);
  std::vector<double> ms;
  size_t n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bool done = false;
    long status = 0;
    platform::WebClient::Current().Post(url, headers, BodyOf(plain, call, n++),
                                        [&](const platform::WebResponse& r) { done = true, status = r.status; });
    PumpUntil(done);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (status != 200) state.SkipWithError("refused");
  }
  state.counters["p50_ms"] = Percentile(ms, 0.50);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
}
BENCHMARK_CAPTURE(WebClientRoundTrip, save, std::string("save"))->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK_CAPTURE(WebClientRoundTrip, time, std::string("time"))->Unit(benchmark::kMillisecond)->Iterations(500);

// 8 plain clients, each with one save in flight at all times; a save counts once it is answered,
// and the devserver answers only once it is on disk. The argument is the number of categories
// each save changes: the coin count alone (1), or every category (15), each row then rewritten.
// syncs_per_save and kb_written_per_save: the data file's and its log's syncs to disk and bytes
// written over the run (checkpoints included), per save.
void DevServerSavesPerSecond8Clients(benchmark::State& state) {
  const bool everyCategory = state.range(0) == 15;
  Bed bed(0);
  std::vector<std::unique_ptr<PlainClient>> clients;
  for (int i = 0; i < 8; ++i) {
    clients.push_back(std::make_unique<PlainClient>(bed.port, "plain-" + std::to_string(i), everyCategory));
  }
  constexpr int kSavesPerClient = 25;
  int64_t saves = 0;
  const uint64_t syncsBefore = devserver::Database::SyncCount();
  const uint64_t bytesBefore = devserver::Database::WrittenBytes();
  for (auto _ : state) {
    std::vector<std::thread> threads;
    std::atomic<int> refused{0};
    for (auto& c : clients) {
      threads.emplace_back([&c, &refused] {
        for (size_t n = 0; n < kSavesPerClient; ++n) {
          if (!c->Save(n)) ++refused;
        }
      });
    }
    for (auto& t : threads) t.join();
    if (refused > 0) state.SkipWithError("a save was refused");
    saves += static_cast<int64_t>(clients.size()) * kSavesPerClient;
  }
  const auto syncs = static_cast<double>(devserver::Database::SyncCount() - syncsBefore);
  state.counters["saves_per_s"] = benchmark::Counter(static_cast<double>(saves), benchmark::Counter::kIsRate);
  const auto bytes = static_cast<double>(devserver::Database::WrittenBytes() - bytesBefore);
  state.counters["syncs_per_save"] = saves > 0 ? syncs / static_cast<double>(saves) : 0.0;
  state.counters["kb_written_per_save"] = saves > 0 ? bytes / 1024.0 / static_cast<double>(saves) : 0.0;
}
BENCHMARK(DevServerSavesPerSecond8Clients)->ArgName("categories_changed")->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// How the devserver reads a save's body: taken apart, its records kept as their text; and, for
// the same run's baseline, parsed whole and each record written back, as it was read before.
std::string GrownSaveBody() {
  SaveDataListRequest request(10001);
  request.data_list = GrownAccount(10001, 1);
  return base::ToJsonText(request);
}
void DevServerReadSaveBody(benchmark::State& state) {
  const std::string body = GrownSaveBody();
  for (auto _ : state) {
    auto split = devserver::SplitSaveBody(body);
    if (!split) state.SkipWithError("the body was not taken apart");
    benchmark::DoNotOptimize(split);
  }
}
BENCHMARK(DevServerReadSaveBody)->Unit(benchmark::kMicrosecond);
void DevServerReadSaveBodyThroughTree(benchmark::State& state) {
  const std::string body = GrownSaveBody();
  for (auto _ : state) {
    auto json = base::ParseJson(body);
    for (const auto& item : (*json)["data_list"]) {
      std::string text = base::WriteJson(item["data"]);
      benchmark::DoNotOptimize(text);
    }
  }
}
BENCHMARK(DevServerReadSaveBodyThroughTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
