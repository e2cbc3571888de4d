#pragma once
// A devserver on an ephemeral loopback port, the process-wide web client, and a NetworkManager
// pointed at the server. Replies are collected by stepping WebClient::Pump() until they arrive.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "base/DateTime.h"
#include "base/Log.h"
#include "data/NumberUtil.h"
#include "engine/Engine.h"
#include "engine/HeadlessHost.h"
#include "platform/DeviceInfo.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/WebClient.h"
#include "server/NetworkManager.h"
#include "tools/devserver/DevServer.h"

namespace servertest {

inline std::filesystem::path MakeTempDir(const std::string& name) {
  const char* root = std::getenv("TAVRIN_TEST_TMP");
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::path(root && *root ? root : std::filesystem::temp_directory_path().string()) /
             ("server-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// What a callback of (state, value) delivered.
template <class T>
struct Got {
  std::optional<NetworkState> state;
  std::optional<T> value;
  int calls = 0;

  auto Callback() {
    return [this](NetworkState s, T v) {
      state = s;
      value = std::move(v);
      ++calls;
    };
  }
  bool Arrived() const { return calls > 0; }
};

// A small record of the kind the save items carry.
struct TestRecord {
  std::string nickName;
  int64_t coin = 0;
  static const base::FieldTable<TestRecord>& JsonFields() {
    static const auto table =
        base::FieldTable<TestRecord>().Add("nickName", &TestRecord::nickName).Add("coin", &TestRecord::coin);
    return table;
  }
};

class ServerClientTest : public ::testing::Test {
 protected:
  // Long enough for a TLS handshake on a loaded machine, short enough for the time-out cases.
  static constexpr auto kTimeout = std::chrono::milliseconds(2000);

  void SetUp() override {
    dir_ = MakeTempDir("client");
    platform::PreferenceStore::Open((dir_ / "prefs").string());
    deviceId_ = platform::DeviceInfo::DeviceId();
    WriteFile(dir_ / "content" / "spec" / "tavrinhold-spec-57.json", "{\"Hero\":[{\"id\":10001}]}\n");
    WriteFile(dir_ / "content" / "config" / "config.json",
              "[{\"id\":1,\"key\":\"stageReward_multiple\",\"value\":\"1.5\",\"filter\":\"\",\"type\":\"float\"},"
              "{\"id\":2,\"key\":\"book_open_stage\",\"value\":\"120\",\"filter\":null,\"type\":\"int\"}]");
    platform::NetworkReachability::SetOverride(true);
    ConfigureWebClient({});
    host_ = std::make_unique<engine::HeadlessHost>();
    devserver::DevServerOptions options;
    options.contentDir = (dir_ / "content").string();
    StartServer(options);
  }

  void TearDown() override {
    client_ = nullptr;
    host_.reset();
    platform::WebClient::Shutdown();
    server_.reset();
    platform::NetworkReachability::SetOverride(std::nullopt);
    base::DateTime::SetClock(nullptr);
    NetworkManager::SetServerTime(static_cast<int64_t>((base::DateTime::UtcNow() - base::DateTime::UnixEpoch()).TotalSeconds()));
    platform::PreferenceStore::CloseCurrent();
    std::filesystem::remove_all(dir_);
  }

  static void ConfigureWebClient(std::string extraCaFile) {
    platform::WebClient::Settings settings;
    settings.timeout = kTimeout;
    settings.extraCaFile = std::move(extraCaFile);
    platform::WebClient::Configure(settings);
  }

  void StartServer(const devserver::DevServerOptions& options) {
    DestroyClient();
    server_.reset();
    server_ = std::make_unique<devserver::DevServer>(options);
    int port = server_->Start();
    scheme_ = options.tlsCertFile.empty() ? "http" : "https";
    base_ = scheme_ + "://127.0.0.1:" + std::to_string(port);
    client_ = MakeClient();
    // As after the platform's start-up resume with the network up: stepping the host then shows
    // no return of the network.
    client_->isNetwork = true;
    client_->SetServerAddress(base_ + "/tavrinhold-idle/");
    client_->SetCdnAddress(base_ + "/tavrinhold/prod/tavrinhold-spec-{0}.json");
  }

  // A client on a node of its own (registered when it is the first).
  NetworkManager* MakeClient(const std::string& name = "NetworkManager") {
    return host_->GetEngine().CreateNode(name)->AddComponent<NetworkManager>();
  }
  void DestroyClient() {
    if (client_) host_->GetEngine().DestroyImmediate(client_->GetNode());
    client_ = nullptr;
  }

  // Steps frames until `done` holds; false when the deadline passes first.
  static bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      platform::WebClient::Current().Pump();
      std::this_thread::yield();
    }
    return true;
  }
  // Steps frames until the web client has nothing in flight.
  static bool Settle() { return PumpUntil([] { return platform::WebClient::Current().PendingCount() == 0; }); }

  // Signs in as a guest and returns the reply.
  AuthLoginInfo SignIn(const std::string& guestId = "guest-0001") {
    Got<std::optional<AuthLoginInfo>> got;
    client_->AuthLogin(guestId, "guest", got.Callback());
    EXPECT_TRUE(PumpUntil([&] { return got.Arrived(); }));
    EXPECT_EQ(got.state, NetworkState::NORMAL);
    return got.value && *got.value ? **got.value : AuthLoginInfo{};
  }

  // The fields every body but the clock's starts with.
  std::string Common(int32_t uid) const {
    return "{\"uid\":" + std::to_string(uid) + ",\"v\":" +
           std::to_string(NumberUtil::GetVersionAsNumber()) +
           ",\"p\":\"android\",\"d\":\"" + deviceId_ + "\"";
  }

  std::vector<devserver::LoggedRequest> Requests(const std::string& path) const {
    std::vector<devserver::LoggedRequest> out;
    for (auto& r : server_->RequestLog()) {
      if (r.path == "/tavrinhold-idle/" + path || r.path == path) out.push_back(r);
    }
    return out;
  }

  std::filesystem::path dir_;
  std::string deviceId_;
  std::string scheme_;
  std::string base_;
  std::unique_ptr<engine::HeadlessHost> host_;
  std::unique_ptr<devserver::DevServer> server_;
  NetworkManager* client_ = nullptr;
};

}  // namespace servertest
