// The devserver's request handlers, as anyone on its port can call them. Input: the first line
// is the path under the base path, the second the Authorization header ("TOKEN" stands for a live
// sign-in's token, whose uid is 10001, the devserver's first), the rest the body.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "tools/devserver/ContentFiles.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ServerClock.h"
#include "tools/devserver/Store.h"

namespace {

struct Server {
  devserver::Store store{":memory:"};
  devserver::ServerClock clock;
  devserver::ContentFiles content{TAVRIN_CONTENT_DIR};
  devserver::GameApi api{store, clock, content, 3600};
  std::string token;

  Server() {
    auto reply = api.Handle("auth/login", "application/json", "",
                            R"({"uid":0,"v":100,"p":"android","d":"fuzz","auth_id":"fuzz-player","auth_platform":"guest"})");
    base::Json json;
    if (base::ParseJson(reply.body, json) && json.contains("data") && json["data"].contains("token")) {
      token = json["data"]["token"].get<std::string>();
    }
    if (token.empty()) __builtin_trap();  // without a sign-in the player's endpoints go untested
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  static Server* server = new Server();  // one store for the run, as a live server keeps
  std::string_view rest = fuzz::Text(data, size);
  std::string path(fuzz::TakeLine(rest));
  std::string authorization(fuzz::TakeLine(rest));
  if (authorization == "TOKEN") authorization = "Bearer " + server->token;
  auto reply = server->api.Handle(path, "application/json", authorization, std::string(rest));
  // Every reply is a JSON envelope.
  if (!base::ParseJson(reply.body)) __builtin_trap();
  return 0;
}
