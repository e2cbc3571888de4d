// The save of all fifteen categories for a well-grown account: building the body, its size, the
// loopback round trip through the server client, and the devserver's saves per second with 8
// clients in flight at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/records/UserServerData.h"
#include "engine/HeadlessHost.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/WebClient.h"
#include "server/NetworkManager.h"
#include "tools/devserver/DevServer.h"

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

// Every hero owned, all equipment, long quest, achievement, mission and purchase lists.
SaveItemList GrownAccount(const NetworkManager& client, int64_t coin) {
  UserData user;
  user.coin = coin;
  HeroWrapperData heroes;
  heroes.ListHero = Rows<HeroData>(120);
  for (auto& h : heroes.ListHero) h.star = 5, h.level = 250, h.skillLevel = 30, h.overLevel = 12345678;
  QuestWrapperData quests;
  quests.ListQuest = Rows<QuestData>(200);
  AchievementWrapperData achievements;
  achievements.ListAchievement = Rows<AchievementData>(150);
  TrainingWrapperData training;
  training.ListTraining = Rows<TrainingData>(10);
  auto equipment = Rows<EquipData>(320);
  for (auto& e : equipment) e.lv = 99;
  return {
      client.GetObjectRequestData<UserData>("user", user),
      client.GetObjectRequestData<HeroWrapperData>("hero", heroes),
      client.GetObjectRequestData<TimeData>("time", TimeData{}),
      client.GetListRequestData<EquipData>("equipment", equipment),
      client.GetListRequestData<PurchaseData>("purchases", Rows<PurchaseData>(200)),
      client.GetObjectRequestData<QuestWrapperData>("quest", quests),
      client.GetObjectRequestData<AchievementWrapperData>("achievement", achievements),
      client.GetObjectRequestData<TrainingWrapperData>("training", training),
      client.GetListRequestData<MissionData>("mission", Rows<MissionData>(300)),
      client.GetListRequestData<RuneData>("rune", Rows<RuneData>(11)),
      client.GetListRequestData<BookData>("book", Rows<BookData>(11)),
      client.GetListRequestData<SetBonusData>("setBonus", Rows<SetBonusData>(60)),
      client.GetListRequestData<HonorData>("honor", Rows<HonorData>(30)),
      client.GetListRequestData<MileageShopData>("mileageShop", Rows<MileageShopData>(20)),
      client.GetObjectRequestData<PassEventData>("passEvent", std::nullopt),
  };
}

// A devserver, a headless host and signed-in clients.
struct Bed {
  std::filesystem::path dir;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<engine::HeadlessHost> host;
  std::vector<NetworkManager*> clients;

  explicit Bed(int clientCount) {
    dir = std::filesystem::path(TAVRIN_BUILD_DIR) / "test-tmp" / ("save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    platform::PreferenceStore::Open(dir.string());
    platform::NetworkReachability::SetOverride(true);
    platform::WebClient::Configure({});
    server = std::make_unique<devserver::DevServer>();
    int port = server->Start();
    host = std::make_unique<engine::HeadlessHost>();
    for (int i = 0; i < clientCount; ++i) {
      auto* c = host->GetEngine().CreateNode("NetworkManager" + std::to_string(i))->AddComponent<NetworkManager>();
      c->SetServerAddress("http://127.0.0.1:" + std::to_string(port) + "/tavrinhold-idle/");
      bool done = false;
      c->AuthLogin("bench-guest-" + std::to_string(i), "guest", [&](NetworkState, std::optional<AuthLoginInfo>) { done = true; });
      while (!done) platform::WebClient::Current().Pump();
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

void SaveBodyBuild(benchmark::State& state) {
  Bed bed(1);
  SaveItemList items = GrownAccount(*bed.clients[0], 1);
  size_t bytes = 0;
  for (auto _ : state) {
    SaveDataListRequest request(bed.clients[0]->UID());
    request.data_list = items;
    std::string body = base::ToJsonText(request);
    bytes = body.size();
    benchmark::DoNotOptimize(body);
  }
  state.counters["body_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveBodyBuild)->Unit(benchmark::kMillisecond);

void SaveRoundTrip(benchmark::State& state) {
  Bed bed(1);
  NetworkManager& client = *bed.clients[0];
  std::vector<double> ms;
  int64_t coin = 0;
  for (auto _ : state) {
    SaveItemList items = GrownAccount(client, ++coin);  // a new coin count: never a duplicate
    auto start = std::chrono::steady_clock::now();
    bool done = false;
    client.SaveDataAll(std::move(items), [&](NetworkState, int32_t) { done = true; });
    while (!done) platform::WebClient::Current().Pump();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(SaveRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(200);

// 8 clients, each with one save in flight at all times.
void DevServerSavesPerSecond8Clients(benchmark::State& state) {
  Bed bed(8);
  int64_t coin = 0;
  int64_t saves = 0;
  for (auto _ : state) {
    int pending = 0;
    for (NetworkManager* c : bed.clients) {
      ++pending;
      c->SaveDataAll(GrownAccount(*c, ++coin), [&](NetworkState, int32_t) { --pending; });
    }
    while (pending > 0) platform::WebClient::Current().Pump();
    saves += static_cast<int64_t>(bed.clients.size());
  }
  state.counters["saves_per_s"] = benchmark::Counter(static_cast<double>(saves), benchmark::Counter::kIsRate);
}
BENCHMARK(DevServerSavesPerSecond8Clients)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
