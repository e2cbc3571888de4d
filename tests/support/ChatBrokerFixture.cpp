/*
 * Starts a devserver with a chat broker in a private directory and drives it over HTTP and MQTT as
 * a player would. Sign-in posts to the game API and yields a uid, a chat password and a token; the
 * uid and password then log an MQTT peer in, and the token authorises nickname and score posts.
 * The member calls forward to static ones that take a port, so the same steps work against a
 * devserver this fixture does not own. Nothing runs a peer's network loop in the background: waits
 * go through PumpUntil, whose pump must call Loop.
 */
#include "tests/support/ChatBrokerFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "base/Json.h"

namespace {

// The process id keeps test processes running side by side apart, the counter the fixtures of one
// process: "chat-4711-0", then "chat-4711-1". An empty TAVRIN_TEST_TMP counts as unset.
std::filesystem::path FreshDir() {
  static std::atomic<int> counter{0};
  const char* root = std::getenv("TAVRIN_TEST_TMP");
  std::filesystem::path base = root && *root ? root : TAVRIN_BUILD_DIR "/test-tmp";
  auto dir = base / ("chat-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a directory left by an earlier run may have this name; its
  // contents must not reach the new broker.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

ChatBrokerFixture::ChatBrokerFixture(devserver::DevServerOptions options) : dir_(FreshDir()) {
  // Overrides any chatDir the caller set, because the destructor deletes the whole of dir_.
  options.chatDir = (dir_ / "broker").string();
  server_ = std::make_unique<devserver::DevServer>(options);
  server_->Start();
  port_ = server_->Chat()->Port();
}

ChatBrokerFixture::~ChatBrokerFixture() {
  // The server has to go before its directory does. Left to member destruction it would end only
  // after this body, with its files already removed.
  server_.reset();
  std::filesystem::remove_all(dir_);
}

ChatBrokerFixture::Credentials ChatBrokerFixture::SignIn(const std::string& guestId, const std::string& nickname) {
  return SignInAt(server_->Port(), guestId, nickname);
}

// The uid is part of the topic: uid 7 submitting to PUBLIC publishes on
// "tavrin/submit/7/chat/PUBLIC".
int ChatBrokerFixture::Submit(platform::MqttClient& peer, const Credentials& who, const std::string& channel,
                              const std::string& body, bool retain) {
  return peer.Publish("tavrin/submit/" + std::to_string(who.uid) + "/chat/" + channel, body, 1, retain);
}

std::unique_ptr<platform::MqttClient> ChatBrokerFixture::Peer(const Credentials& who) { return PeerAt(port_, who); }

bool ChatBrokerFixture::PostScoreAt(int serverPort, const Credentials& who, double score) {
  httplib::Client client("127.0.0.1", serverPort);
  base::Json body = base::Json::object();
  body["uid"] = who.uid;
  body["v"] = 1000;
  body["p"] = "android";
  body["d"] = "chat-test-device";
  body["key"] = "SCORE_RANKING";
  body["score"] = score;
  body["update"] = 1;
  body["data"] = nullptr;
  auto res = client.Post("/tavrinhold-idle/rankings/weekly", {{"Authorization", "Bearer " + who.token}},
                         base::WriteJson(body), "application/json");
  // Looks at the HTTP status only; a null result means the request got no response at all.
  return res && res->status == 200;
}

// Failures are recorded without ending the test, so callers have to check the result. A failed
// login leaves uid 0, but a missing password or an unsaved nickname still returns the uid that was
// obtained.
ChatBrokerFixture::Credentials ChatBrokerFixture::SignInAt(int serverPort, const std::string& guestId,
                                                           const std::string& nickname) {
  httplib::Client client("127.0.0.1", serverPort);
  base::Json body = base::Json::object();
  body["uid"] = 0;
  body["v"] = 1000;
  body["p"] = "android";
  body["d"] = "chat-test-device";
  body["auth_id"] = guestId;
  body["auth_platform"] = "guest";
  auto res = client.Post("/tavrinhold-idle/auth/login", base::WriteJson(body), "application/json");
  Credentials out;
  if (!res || res->status != 200) {
    ADD_FAILURE() << "sign-in of " << guestId << " failed";
    return out;
  }
  auto json = base::ParseJson(res->body);
  if (!json || !json->contains("data")) {
    ADD_FAILURE() << "sign-in reply does not parse";
    return out;
  }
  const base::Json& data = (*json)["data"];
  out.uid = static_cast<int32_t>(base::GetInt64(data["uid"]).value_or(0));
  out.password = base::GetString(data.value("chat_password", base::Json(""))).value_or("");
  out.token = base::GetString(data.value("token", base::Json(""))).value_or("");
  EXPECT_FALSE(out.password.empty()) << "no chat password in the sign-in reply";
  if (!nickname.empty()) {
    // The nickname call reuses the device fields of the login body, drops the two login-only
    // fields and replaces uid 0 with the one just assigned.
    base::Json named = body;
    named.erase("auth_id");
    named.erase("auth_platform");
    named["uid"] = out.uid;
    named["nickname"] = nickname;
    auto saved = client.Post("/tavrinhold-idle/users/nickname/save", {{"Authorization", "Bearer " + out.token}},
                             base::WriteJson(named), "application/json");
    auto reply = saved ? base::ParseJson(saved->body) : std::nullopt;
    // Success is read from the "code" field inside the reply, not from the HTTP status as for the
    // login.
    if (!reply || (*reply)["code"] != 200) ADD_FAILURE() << "the nickname of " << guestId << " was not saved";
  }
  return out;
}

std::unique_ptr<platform::MqttClient> ChatBrokerFixture::PeerAt(int brokerPort, const Credentials& who) {
  auto client = std::make_unique<platform::MqttClient>();
  // -1 means no answer yet; the broker's reply replaces it, where 0 is acceptance and a positive
  // code a refusal.
  int answer = -1;
  client->onConnect = [&answer](int rc) { answer = rc; };
  platform::MqttClient::Options options;
  options.port = brokerPort;
  options.username = std::to_string(who.uid);
  options.password = who.password;
  // An MQTT broker drops an existing connection when another arrives with the same client id.
  // Adding the object's address lets several live peers of one player stay connected together.
  options.clientId = "peer-" + options.username + "-" + std::to_string(reinterpret_cast<uintptr_t>(client.get()));
  if (!client->Connect(options)) return nullptr;
  platform::MqttClient* raw = client.get();
  // Going idle also ends the wait, so a connection that closes without an answer fails at once
  // instead of using up the time limit.
  bool done = PumpUntil([&] { return answer >= 0 || raw->IsIdle(); }, [raw] { raw->Loop(); });
  // The callback refers to the local `answer`, so it must be removed before the client outlives
  // this function.
  client->onConnect = nullptr;
  if (!done || answer != 0) return nullptr;
  return client;
}

// The condition is tested before the clock, so one that already holds succeeds without a pump, and
// one met by the last pump still counts. The limit is not enforced inside `pump`; a blocking pump
// can overrun it.
bool ChatBrokerFixture::PumpUntil(const std::function<bool()>& done, const std::function<void()>& pump,
                                  std::chrono::milliseconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    pump();
    std::this_thread::yield();
  }
  return true;
}
