/*
 * Gives each devserver test a running server and a client that talks to it over HTTP. SetUp writes
 * a small content folder and StartServer brings up the server, then a client bound to the port it
 * got; a test that needs other options calls StartServer again, which replaces both. The request
 * helpers build on each other: Body makes the common fields, Post sends them, Envelope checks and
 * parses the reply, and SignIn chains these to get the uid and token that later calls pass back.
 */
#pragma once
// A devserver on an ephemeral loopback port with its own content folder, and a client for it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/Json.h"
#include "tools/devserver/DevServer.h"

namespace devserver {

// The process id and a counter keep test processes and repeated calls apart: the first call with
// "content" in process 4321 gives devserver-content-4321-0. An environment variable that is set
// but empty counts as unset.
inline std::filesystem::path MakeTempDir(const std::string& name) {
  const char* root = std::getenv("TAVRIN_TEST_TMP");
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::path(root && *root ? root : std::filesystem::temp_directory_path().string()) /
             ("devserver-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids get reused, so a folder left by an earlier run may carry the same name; its files
  // must not leak into this test.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps newlines as given, and the temporary stream closes at the end of the
  // statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary) << text;
}

class DevServerTest : public ::testing::Test {
 protected:
  struct SignedIn {
    int32_t uid = 0;
    std::string token;
  };

  void SetUp() override {
    contentDir_ = MakeTempDir("content");
    WriteFile(contentDir_ / "spec" / "tavrinhold-spec-3.json", "{\"Hero\":[{\"id\":10001}]}\n");
    WriteFile(contentDir_ / "spec" / "tavrinhold-spec-12.json", "{\"Hero\":[]}");
    WriteFile(contentDir_ / "config" / "config.json",
              "[{\"id\":1,\"key\":\"stageReward_multiple\",\"value\":\"1.5\",\"filter\":\"\",\"type\":\"float\"}]");
    DevServerOptions options;
    options.contentDir = contentDir_.string();
    StartServer(options);
  }

  void TearDown() override {
    client_.reset();
    server_.reset();
    std::filesystem::remove_all(contentDir_);
  }

  void StartServer(const DevServerOptions& options) {
    // The old pair goes before the new server starts, and the new client can only be built once
    // Start has returned the port.
    client_.reset();
    server_.reset();
    server_ = std::make_unique<DevServer>(options);
    port_ = server_->Start();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    // A call that gets no answer fails after five seconds instead of hanging the test.
    client_->set_read_timeout(5, 0);
    // The admin calls carry the run's secret.
    client_->set_default_headers({{DevServer::kAdminSecretHeader, server_->AdminSecret()}});
  }

  // `uid`, `v`, `p`, `d` and the given fields.
  static base::Json Body(int32_t uid, base::Json fields = base::Json::object()) {
    base::Json body = base::Json::object();
    body["uid"] = uid;
    body["v"] = 1203;
    body["p"] = "android";
    body["d"] = "device-1";
    // Copied last, so a given field replaces a default of the same name.
    for (auto it = fields.begin(); it != fields.end(); ++it) body[it.key()] = it.value();
    return body;
  }

  httplib::Result Post(const std::string& path, const std::string& body, const std::string& token = "",
                       const std::string& contentType = "application/json") {
    httplib::Headers headers;
    // An empty token sends no Authorization header at all, which is how a call before sign-in
    // looks.
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    return client_->Post((std::string(DevServer::kBasePath) + path).c_str(), headers, body, contentType.c_str());
  }
  httplib::Result Post(const std::string& path, const base::Json& body, const std::string& token = "") {
    return Post(path, base::WriteJson(body), token);
  }

  // The reply's envelope; fails the test when the reply is not HTTP 200 with an envelope.
  static base::Json Envelope(const httplib::Result& result) {
    EXPECT_TRUE(result) << "no reply";
    // EXPECT_TRUE does not leave the function, so this return keeps the lines below from reading a
    // missing reply.
    if (!result) return base::Json();
    EXPECT_EQ(result->status, 200) << result->body;
    auto json = base::ParseJson(result->body);
    EXPECT_TRUE(json && json->is_object() && json->contains("code")) << result->body;
    return json ? *json : base::Json();
  }

  base::Json Login(const std::string& platform, const std::string& id) {
    base::Json fields = base::Json::object();
    fields["auth_id"] = id;
    fields["auth_platform"] = platform;
    return Envelope(Post("auth/login", Body(0, fields)));
  }

  SignedIn SignIn(const std::string& id, const std::string& platform = "guest") {
    base::Json reply = Login(platform, id);
    return {reply["data"]["uid"].get<int32_t>(), reply["data"]["token"].get<std::string>()};
  }

  // A save body of the given (category, data JSON text) items, all with `uid`.
  static std::string SaveBody(int32_t uid, const std::vector<std::pair<std::string, std::string>>& items) {
    // Each data text is spliced in unparsed, so number spellings such as 1E-7 reach the server
    // byte for byte.
    std::string list;
    for (const auto& [category, data] : items) {
      if (!list.empty()) list += ',';
      list += "{\"uid\":" + std::to_string(uid) + ",\"category\":\"" + category + "\",\"data\":" + data + "}";
    }
    // The head's closing brace is taken off so that data_list can join the same object: {"uid":7}
    // would become {"uid":7,"data_list":[...]}.
    std::string head = base::WriteJson(Body(uid));
    head.pop_back();
    return head + ",\"data_list\":[" + list + "]}";
  }

  std::filesystem::path contentDir_;
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<httplib::Client> client_;
  int port_ = 0;
};

}  // namespace devserver
