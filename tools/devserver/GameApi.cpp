/*
 * Answers the game's calls: a path picks a handler, which turns the parsed JSON body into an HTTP
 * status and an envelope. Handle checks path, content type, token, body and uid in that order, so
 * the handlers of signed-in endpoints can rely on call.uid. Player data goes to the Store, time
 * comes from the ServerClock, and the settings and chat expiries held here are shared under
 * mutex_. That mutex is not recursive, so it is released before the store, the content files or
 * another locking method is called. Login creates the token that the signed-in endpoints ask for.
 */
#include "tools/devserver/GameApi.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

#include "base/Json.h"
#include "base/Log.h"
#include "tools/devserver/SaveBody.h"
#include "tools/devserver/Util.h"

namespace devserver {
namespace {

using base::Json;

// `isList` decides the JSON shape a save must send: true needs an array, false an object. Null
// passes for both.
struct CategoryName {
  const char* name;
  bool isList;
};

// In the order of the lobby's UserData record.
constexpr std::array<CategoryName, 15> kCategories = {{
    {"user", false},     {"time", false},    {"hero", false},     {"equipment", true},
    {"quest", false},    {"achievement", false}, {"training", false}, {"mission", true},
    {"rune", true},      {"book", true},     {"setBonus", true},  {"purchases", true},
    {"honor", true},     {"mileageShop", true},  {"passEvent", false},
}};

// The number of top rows a ranking reply asks the store for; ChatSpeaker asks for 0, as it needs
// only the player's own place.
constexpr int kRankingSize = 100;
// The ranking whose place the chat shows beside a name (the one the chat panel posts to).
constexpr const char* kChatRankingKey = "SCORE_RANKING";
// The paths for which Handle demands a live token. A handler that uses call.uid must have its path
// here as well as in kRoutes, or it runs with uid 0 and no sign-in check.
constexpr const char* kTokenRoutes[] = {"users/lobby",      "users/data/save", "users/nickname/save",
                                        "users/region/save", "rankings/weekly", "postbox/list",
                                        "postbox/reward",    "payment"};

// `dataText` is spliced in as it stands, so it must already be valid JSON; this lets stored text
// go out without being parsed again. None leaves the field out, while the text "null" writes it:
// code 404 gives {"code":404,"msg":"...","data":null}.
std::string Envelope(int code, std::string_view msg, const std::optional<std::string>& dataText) {
  Json head = Json::object();
  head["code"] = code;
  head["msg"] = msg;
  std::string text = base::WriteJson(head);
  if (dataText) {
    // Drops the closing brace of the head so that the data can follow as one more field; the brace
    // is put back at the end.
    text.pop_back();
    text += ",\"data\":";
    text += *dataText;
    text += '}';
  }
  return text;
}

GameApi::Reply Ok(const std::optional<std::string>& dataText = std::nullopt) {
  return {200, Envelope(200, "OK", dataText)};
}
GameApi::Reply OkJson(const Json& data) { return Ok(std::optional<std::string>(base::WriteJson(data))); }
// The two kinds of refusal differ in the HTTP status: HttpError repeats its status as the
// envelope's code, while CodeReply stays at HTTP 200 and tells the failure by the code alone.
GameApi::Reply HttpError(int status, std::string_view msg) { return {status, Envelope(status, msg, "null")}; }
GameApi::Reply CodeReply(int code, std::string_view msg) { return {200, Envelope(code, msg, "null")}; }

// Whether `text` holds a code point that is no Unicode white space (the client trims those and
// refuses a name that is left empty). A malformed byte counts as visible: the JSON reader only
// passes well-formed text.
bool HasVisibleCodePoint(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length of the UTF-8 sequence, and the mask below keeps its payload
    // bits. For E3 80 80 the length is 3, the lead gives 3, and two shifts by 6 make 0x3000, the
    // ideographic space, which is white.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A sequence cut off by the end of the text stops here, before the loop below could read past
    // it.
    if (i + length > text.size()) return true;
    uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    const bool white = (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
                       (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
                       cp == 0x205F || cp == 0x3000;
    if (!white) return true;
    i += length;
  }
  return false;
}

// A 32-bit float as its shortest text.
Json FloatNumber(double value) {
  // Narrowing first is what keeps the text short: 0.1 as a float prints as 0.1, but widened back
  // to a double it would need 0.10000000149011612.
  float f = static_cast<float>(value);
  // JSON has no way to write infinity or NaN, so such a value goes out as 0.
  if (!std::isfinite(f)) f = 0;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
  return base::MakeRawNumber(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// An empty text becomes JSON null, not "".
Json TextOrNull(const std::string& text) { return text.empty() ? Json() : Json(text); }

// The pointer leads into `body`, so it holds only while `body` lives unchanged. A field that is
// present but null gives a pointer to a null value; only a missing one gives nullptr.
const Json* Field(const Json& body, const char* key) {
  auto it = body.find(key);
  return it == body.end() ? nullptr : &*it;
}

// Missing, null and wrongly typed fields all give none; a caller that must tell them apart has to
// use Field.
std::optional<std::string> StringField(const Json& body, const char* key) {
  const Json* v = Field(body, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

// A number sent as a string, such as "5", gives none, just like a missing field.
std::optional<int64_t> IntField(const Json& body, const char* key) {
  const Json* v = Field(body, key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<int64_t>();
}

// The fields every body but the clock's carries; an error text when one is missing or wrong.
std::optional<std::string> CheckCommonFields(const Json& body) {
  auto uid = IntField(body, "uid");
  // Keeps the uid within 0 to 2147483647, so it can be compared with an int32 uid without
  // wrapping. Once this has passed, Handle reads the field again without checking that it is
  // there.
  if (!uid || *uid < 0 || *uid > INT32_MAX) return "uid must be an int32";
  auto v = IntField(body, "v");
  if (!v || *v < INT32_MIN || *v > INT32_MAX) return "v must be an int32";
  auto p = StringField(body, "p");
  if (!p || (*p != "android" && *p != "ios")) return "p must be \"android\" or \"ios\"";
  if (!StringField(body, "d")) return "d must be a string";
  return std::nullopt;
}

// The scheme matches in either case and spaces at the end are dropped: "BEARER abc " gives "abc".
std::optional<std::string> BearerToken(const std::string& authorization) {
  constexpr std::string_view kScheme = "bearer ";
  // Also keeps the loop below inside the text: a header no longer than the seven characters of the
  // scheme holds no token.
  if (authorization.size() <= kScheme.size()) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != kScheme[i]) return std::nullopt;
  }
  std::string token = authorization.substr(kScheme.size());
  while (!token.empty() && token.back() == ' ') token.pop_back();
  if (token.empty()) return std::nullopt;
  return token;
}

}  // namespace

// What Handle passes to a handler. `body` and `save` refer to locals of Handle, so a handler must
// not keep them beyond its return. On endpoints without a token, `uid` stays 0 and `current`
// false.
struct GameApi::Call {
  const Json& body;
  const SaveBody* save = nullptr;  // a save's body taken apart (its records left as text), or none
  int32_t uid = 0;       // the token's uid on the signed-in player's endpoints
  bool current = false;  // the token is the account's latest sign-in
};

// Only references are kept: the store, the clock and the content files must outlive this object.
GameApi::GameApi(Store& store, ServerClock& clock, ContentFiles& content, int64_t sessionLifetime)
    : store_(store), clock_(clock), content_(content), sessionLifetime_(sessionLifetime) {}

// `isList` is written only when the name is found; for an unknown name the caller's value stays as
// it was.
bool GameApi::IsCategory(const std::string& name, bool* isList) {
  for (const auto& c : kCategories) {
    if (name == c.name) {
      if (isList) *isList = c.isList;
      return true;
    }
  }
  return false;
}

void GameApi::SetVersionStatus(const VersionStatus& status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void GameApi::SetSpecVersion(std::optional<int32_t> version) {
  std::lock_guard lock(mutex_);
  specVersion_ = version;
}

// A version that was set wins. Otherwise the lock is dropped first, so the content files are asked
// without holding up other threads.
int32_t GameApi::SpecVersion() const {
  {
    std::lock_guard lock(mutex_);
    if (specVersion_) return *specVersion_;
  }
  return content_.HighestSpecVersion();
}

// Puts the version status and spec version back to their defaults and forgets who may speak in the
// chat, so players must sign in again to chat. The chat credentials function stays set, and tokens
// in the store are not touched.
void GameApi::ResetSettings() {
  std::lock_guard lock(mutex_);
  status_ = {};
  specVersion_.reset();
  chatUntil_.clear();
}

// The first check that fails decides the answer: an unknown path is 404 even with a wrong content
// type, and a missing token is 401 even when the body is malformed.
GameApi::Reply GameApi::Handle(const std::string& path, const std::string& contentType,
                               const std::string& authorization, const std::string& body) {
  using Handler = Reply (GameApi::*)(Call&);
  static const std::map<std::string, Handler> kRoutes = {
      {"version", &GameApi::Version},
      {"config", &GameApi::Config},
      {"time", &GameApi::Time},
      {"auth/login", &GameApi::Login},
      {"users/lobby", &GameApi::Lobby},
      {"users/data/save", &GameApi::Save},
      {"users/nickname/save", &GameApi::NicknameSave},
      {"users/region/save", &GameApi::RegionSave},
      {"rankings/weekly", &GameApi::Ranking},
      {"postbox/list", &GameApi::PostList},
      {"postbox/reward", &GameApi::PostReward},
      {"payment", &GameApi::Payment},
  };
  auto route = kRoutes.find(path);
  if (route == kRoutes.end()) return HttpError(404, "no such path");
  if (!IsJsonContentType(contentType)) return HttpError(415, "Content-Type must be application/json");

  bool needsToken = std::find(std::begin(kTokenRoutes), std::end(kTokenRoutes), path) != std::end(kTokenRoutes);
  std::optional<Store::Session> session;
  if (needsToken) {
    auto token = BearerToken(authorization);
    // The store is asked by the token's hash, the same form in which Login saved it, so the token
    // itself is never handed to the store.
    if (token) session = store_.FindSession(Sha256Hex(*token), clock_.Now());
    if (!session) return HttpError(401, "sign-in required");
    // The save answers a replaced sign-in with its own code, below.
    if (!session->current && path != "users/data/save") return HttpError(401, "signed in again on another device");
  }

  // A save's records are stored as their text: a compact body is taken apart without a tree of
  // them. Any other body is parsed whole, with the same fields and the same refusals.
  std::optional<SaveBody> save;
  // None means that the body could not be taken apart this way, not that it is wrong; the full
  // parse below then judges it.
  if (path == "users/data/save") save = SplitSaveBody(body);
  std::optional<Json> json;
  if (save) {
    // Only the head moves out. The items and hasDataList stay in `save`, which Save reads through
    // call.save.
    json = std::move(save->head);
  } else {
    json = base::ParseJson(body);
  }
  if (!json || !json->is_object()) return HttpError(400, "the body must be a JSON object");
  // The clock's body needs no common fields; it must still be a JSON object.
  if (path != "time") {
    if (auto fault = CheckCommonFields(*json)) return HttpError(400, *fault);
  }
  Call call{*json};
  if (save) call.save = &*save;
  if (session) {
    // The dereference relies on CheckCommonFields having passed. That holds because the one path
    // that skips it, "time", takes no token and so has no session.
    if (*IntField(*json, "uid") != session->uid) return HttpError(403, "uid is not the signed-in player's");
    call.uid = session->uid;
    call.current = session->current;
  }
  try {
    // Exceptions thrown by a handler end here: the details go to the log, and the caller sees only
    // a plain 500.
    return (this->*route->second)(call);
  } catch (const std::exception& e) {
    base::Log::Error(std::string("devserver: ") + path + ": " + e.what());
    return HttpError(500, "server error");
  }
}

GameApi::Reply GameApi::Version(Call&) {
  // Copied under the lock, which must be free again before SpecVersion below takes the same mutex;
  // holding it would deadlock.
  VersionStatus status;
  {
    std::lock_guard lock(mutex_);
    status = status_;
  }
  Json data = Json::object();
  data["status"] = status.status;
  data["spec_version"] = SpecVersion();
  data["app_version"] = status.appVersion;
  data["isBannedMsg"] = status.bannedMsg ? Json(*status.bannedMsg) : Json();
  data["isBannedExpired"] = status.bannedExpired;
  return OkJson(data);
}

// The rows are spliced in as text, so ConfigRowsJson must give a complete JSON value.
GameApi::Reply GameApi::Config(Call&) { return Ok("{\"config\":" + content_.ConfigRowsJson() + "}"); }

GameApi::Reply GameApi::Time(Call&) {
  Json data = Json::object();
  data["serverTime"] = clock_.Now();
  return OkJson(data);
}

void GameApi::SetChatCredentials(std::function<std::string(int32_t uid)> issue) {
  std::lock_guard lock(mutex_);
  chatCredentials_ = std::move(issue);
}

// Signs the account in even when it is banned: the reply then carries the uid and isBanned 1, with
// a null token and no chat password.
GameApi::Reply GameApi::Login(Call& call) {
  auto authId = StringField(call.body, "auth_id");
  auto platform = StringField(call.body, "auth_platform");
  if (!authId || authId->empty() || !platform || platform->empty()) {
    return HttpError(400, "auth_id and auth_platform must be non-empty strings");
  }
  // Read once, so the token and the chat permission end at the same second: with a lifetime of
  // 604800, a sign-in at 1000000 ends both at 1604800.
  const int64_t now = clock_.Now();
  Store::Account account = store_.SignIn(*platform, Sha256Hex(*authId), ServerClock::DayNumber(now));
  // A locked account gets no token: it cannot reach the signed-in player's endpoints.
  std::optional<std::string> token;
  if (!account.banned) {
    // The client gets the token itself and the store only its hash, so a lost token cannot be read
    // back from the store.
    token = RandomHex(16);
    store_.AddSession(account.uid, Sha256Hex(*token), now + sessionLifetime_, now);
  }
  Json data = Json::object();
  data["isNew"] = account.isNew ? 1 : 0;
  data["isNickname"] = account.hasNickname ? 1 : 0;
  data["uid"] = account.uid;
  data["isBanned"] = account.banned ? 1 : 0;
  data["isRegion"] = account.hasRegion ? 1 : 0;
  data["token"] = token ? Json(*token) : Json();
  data["joined_day"] = account.joinedDay;
  // The function is copied under the lock and called after it is released, so it may take its own
  // locks or call back into this object.
  std::function<std::string(int32_t)> chat;
  {
    std::lock_guard lock(mutex_);
    chat = chatCredentials_;
  }
  // The chat broker authenticates the player with these (user name: the uid); each sign-in
  // replaces the password of the one before.
  if (token && chat) {
    data["chat_password"] = chat(account.uid);
    std::lock_guard lock(mutex_);
    chatUntil_[account.uid] = now + sessionLifetime_;
  }
  return OkJson(data);
}

// Checks the permission first, under the lock, and asks the store only afterwards. The permission
// ends at the very second of its expiry, as with `now` equal to the stored time.
std::optional<GameApi::Speaker> GameApi::ChatSpeaker(int32_t uid) {
  const int64_t now = clock_.Now();
  {
    std::lock_guard lock(mutex_);
    auto it = chatUntil_.find(uid);
    if (it == chatUntil_.end() || now >= it->second) return std::nullopt;
  }
  auto nickname = store_.Nickname(uid);
  if (!nickname || nickname->empty()) return std::nullopt;
  Speaker speaker;
  speaker.nickname = *nickname;
  // A limit of 0 because only `mine` is read. Without a score this week there is none, and the
  // rank stays 0.
  Store::Ranking ranking = store_.Rankings(kChatRankingKey, ServerClock::WeekOf(now).Key(), uid, 0);
  if (ranking.mine) speaker.rank = ranking.mine->rank;
  return speaker;
}

// Ends only the chat permission: the player's token stays valid for the other endpoints. A uid
// without an entry changes nothing.
void GameApi::EndChat(int32_t uid) {
  std::lock_guard lock(mutex_);
  chatUntil_.erase(uid);
}

// Builds the reply from text so that stored records go out byte for byte. A player with nothing
// stored gets UserData null; once something is stored, all the categories are listed and the
// absent ones are null.
GameApi::Reply GameApi::Lobby(Call& call) {
  auto stored = store_.Categories(call.uid);
  std::string userData = "null";
  if (!stored.empty()) {
    userData = "{";
    for (const auto& c : kCategories) {
      // A size of 1 means just the opening brace, so the first category gets no comma before it.
      if (userData.size() > 1) userData += ',';
      userData += base::WriteJson(Json(c.name));
      userData += ':';
      auto it = stored.find(c.name);
      userData += it == stored.end() ? "null" : it->second;
    }
    userData += '}';
  }
  int64_t now = clock_.Now();
  Json rest = Json::object();
  auto nickname = store_.Nickname(call.uid);
  rest["nickname"] = nickname ? Json(*nickname) : Json();
  rest["weekNumber"] = ServerClock::WeekOf(now).week;
  rest["existsPost"] = store_.MailCount(call.uid, now);
  std::string tail = base::WriteJson(rest);  // {"nickname":...}
  // substr(1) cuts the opening brace of `tail`, whose fields then continue the outer object; its
  // closing brace ends the whole.
  return Ok("{\"UserData\":" + userData + "," + tail.substr(1));
}

// Checks every item before anything is stored, so one bad item refuses the whole save. Both body
// forms, taken apart or parsed whole, go through the same checks in the same order.
GameApi::Reply GameApi::Save(Call& call) {
  const Json* list = nullptr;
  if (!call.save) {
    list = Field(call.body, "data_list");
    if (!list || !list->is_array()) return HttpError(400, "data_list must be an array");
  } else if (!call.save->hasDataList) {
    return HttpError(400, "data_list must be an array");
  }
  const size_t count = call.save ? call.save->items.size() : list->size();
  // Each record's text: a span of the body, or (parsed whole) written back into `written`, which
  // never grows past its first reservation, so the spans into it stay put.
  std::vector<std::pair<std::string, std::string_view>> items;
  std::vector<std::string> written;
  written.reserve(call.save ? 0 : count);
  for (size_t i = 0; i < count; ++i) {
    std::string where = "data_list[" + std::to_string(i) + "]";
    // The item's fields, and its data as a value or (from a body taken apart) as its text.
    const Json* item = nullptr;
    const Json* data = nullptr;
    std::optional<std::string_view> dataText;
    if (call.save) {
      item = &call.save->items[i].fields;
      dataText = call.save->items[i].data;
    } else {
      item = &(*list)[i];
      if (!item->is_object()) return HttpError(400, where + " must be an object");
      data = Field(*item, "data");
    }
    auto uid = IntField(*item, "uid");
    if (!uid || *uid != call.uid) return HttpError(403, where + ".uid is not the signed-in player's");
    auto category = StringField(*item, "category");
    bool isList = false;
    if (!category || !IsCategory(*category, &isList)) return HttpError(400, where + ".category is unknown");
    if (!data && !dataText) return HttpError(400, where + ".data is missing");
    // Reduces both forms to the first character of the JSON text. "hero" is no list, so {"a":1}
    // gives '{' and passes, while [1] gives '[' and is refused; a parsed string, number or boolean
    // gives '?', which never matches.
    const char kind = data ? (data->is_null() ? 'n' : data->is_array() ? '[' : data->is_object() ? '{' : '?')
                           : dataText->front();
    if (kind != 'n' && kind != (isList ? '[' : '{')) {
      return HttpError(400, where + ".data must be " + (isList ? "an array" : "an object") + " or null");
    }
    if (data) dataText = written.emplace_back(base::WriteJson(*data));
    items.emplace_back(*category, *dataText);
  }
  // An older sign-in of an account that signed in again elsewhere may not overwrite it.
  if (!call.current) return CodeReply(kCodeOtherDevice, "the account is in use on another device");
  store_.SaveCategories(call.uid, items);
  return Ok();
}

// Refusals here come as envelope codes with HTTP 200, not as HTTP errors.
GameApi::Reply GameApi::NicknameSave(Call& call) {
  auto nickname = StringField(call.body, "nickname");
  if (!nickname || !HasVisibleCodePoint(*nickname)) {
    return CodeReply(kCodeBadRequest, "nickname must be a non-empty string");
  }
  // The store gets the name both as typed and case-folded, and says in the same call whether it is
  // taken, so there is no gap here between checking and setting.
  if (store_.SetNickname(call.uid, *nickname, FoldCase(*nickname)) == Store::NicknameResult::Taken) {
    return CodeReply(kCodeNicknameTaken, "the nickname is taken");
  }
  return Ok();
}

// The nickname is only logged. Without a region string nothing is stored, and the answer is still
// OK.
GameApi::Reply GameApi::RegionSave(Call& call) {
  auto nickname = StringField(call.body, "nickname");
  auto region = StringField(call.body, "region");
  base::Log::Info("devserver: region save uid " + std::to_string(call.uid) + " nickname " +
                  nickname.value_or("(null)") + " region " + region.value_or("(null)"));
  if (region) store_.SetRegion(call.uid, *region);
  return Ok();
}

GameApi::Reply GameApi::Ranking(Call& call) {
  auto key = StringField(call.body, "key");
  if (!key || key->empty()) return HttpError(400, "key must be a non-empty string");
  const Json* scoreField = Field(call.body, "score");
  auto score = scoreField ? base::GetDouble(*scoreField) : std::nullopt;
  if (!scoreField || !base::IsAnyNumber(*scoreField) || !score || !std::isfinite(*score)) {
    return HttpError(400, "score must be a number");
  }
  // A missing or non-integer `update` counts as 0, which only reads the ranking.
  auto update = IntField(call.body, "update").value_or(0);
  const Json* info = Field(call.body, "data");
  if (info && !info->is_null() && !info->is_object()) return HttpError(400, "data must be an object or null");

  // The server decides the week: a client's `week` could post into any week it liked.
  const ServerClock::Week current = ServerClock::WeekOf(clock_.Now());
  // The score goes in before the ranking is read, so the reply already reflects it.
  if (update == 1) {
    store_.SubmitScore(*key, current.Key(), call.uid, static_cast<float>(*score),
                       info ? base::WriteJson(*info) : "null");
  }
  Store::Ranking ranking = store_.Rankings(*key, current.Key(), call.uid, kRankingSize);
  auto row = [](const Store::RankRow& r) {
    Json j = Json::object();
    j["uid"] = r.uid;
    j["rank"] = r.rank;
    j["nickName"] = TextOrNull(r.nickname);
    j["score"] = FloatNumber(r.score);
    auto data = base::ParseJson(r.dataJson);
    // Stored data that does not parse is sent as null and does not fail the whole reply.
    j["data"] = data ? *data : Json();
    return j;
  };
  // A player without a score this week still gets a myInfo row, with the uid and nickname filled
  // in and the other fields left at their defaults.
  Store::RankRow mine;
  if (ranking.mine) {
    mine = *ranking.mine;
  } else {
    mine.uid = call.uid;
    mine.nickname = store_.Nickname(call.uid).value_or("");
  }
  Json data = Json::object();
  data["myInfo"] = row(mine);
  data["weekNumber"] = current.week;
  data["totalUserCount"] = ranking.total;
  Json rows = Json::array();
  for (const auto& r : ranking.top) rows.push_back(row(r));
  data["rankings"] = std::move(rows);
  return OkJson(data);
}

GameApi::Reply GameApi::PostList(Call& call) {
  Json list = Json::array();
  // The clock's time goes along because mail can expire; Lobby counts the mail with the same two
  // arguments.
  for (const Mail& m : store_.Mails(call.uid, clock_.Now())) {
    Json j = Json::object();
    j["post_id"] = m.postId;
    j["sender_uid"] = m.senderUid;
    j["sender_nickname"] = m.senderNickname;
    j["reward_type"] = m.rewardType;
    j["reward_id"] = m.rewardId;
    j["title"] = m.title;
    j["desc"] = m.desc;
    j["reward_count"] = m.rewardCount;
    j["expire_time"] = m.expireTime;
    j["tab"] = m.tab;
    list.push_back(std::move(j));
  }
  Json data = Json::object();
  data["list"] = std::move(list);
  return OkJson(data);
}

GameApi::Reply GameApi::PostReward(Call& call) {
  auto postId = IntField(call.body, "post_id");
  if (!postId) return HttpError(400, "post_id must be an integer");
  // The uid goes with the id, so the claim is made for the signed-in player. A refused claim
  // answers code 404 under HTTP 200.
  if (!store_.ClaimMail(call.uid, *postId, clock_.Now())) return CodeReply(kCodeNotFound, "no such mail");
  Json data = Json::object();
  data["post_id"] = *postId;
  return OkJson(data);
}

GameApi::Reply GameApi::Payment(Call& call) {
  // Fields that are missing or not strings show as "(null)" in the log and do not refuse the call.
  auto text = [&](const char* key) { return StringField(call.body, key).value_or("(null)"); };
  // The receipt is the store's proof of purchase: only its size goes to the log.
  base::Log::Info("devserver: payment uid " + std::to_string(call.uid) + " product " + text("product_id") +
                  " order " + text("order_id") + " price " + text("currency_price") + " " + text("currency_code") +
                  " receipt of " + std::to_string(StringField(call.body, "receipt").value_or("").size()) +
                  " bytes");
  return Ok();
}

}  // namespace devserver
