// Every reply of the game server, read as the client reads it: the JSON reader and the record
// tables of each envelope (version, configuration rows, time, sign-in, lobby with every saved
// category, ranking, mails, mail reward), and the written form read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Json.h"
#include "fuzz/FuzzSupport.h"
#include "server/ServerResponse.h"

namespace {

template <class R>
void ReadAs(const base::Json& json) {
  R reply;
  std::string error;
  if (!base::FromJson(json, reply, &error)) return;
  // What the client writes of a record it read must read back.
  R again;
  if (!base::FromJsonText(base::ToJsonText(reply), again, &error)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  base::Json json;
  if (!base::ParseJson(fuzz::Text(data, size), json)) return 0;
  // Written JSON parses back to the same text.
  std::string text = base::WriteJson(json);
  base::Json back;
  if (!base::ParseJson(text, back) || base::WriteJson(back) != text) __builtin_trap();

  ReadAs<EmptyResponse>(json);
  ReadAs<VersionInfoResponse>(json);
  ReadAs<ConfigResponse>(json);
  ReadAs<TimeInfoResponse>(json);
  ReadAs<AuthLoginResponse>(json);
  ReadAs<LobbyInfoResponse>(json);
  ReadAs<WeeklyRankingResponse>(json);
  ReadAs<PostBoxResponse>(json);
  ReadAs<PostBoxRewardResponse>(json);
  return 0;
}
