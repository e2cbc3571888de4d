#pragma once
// Reply records of the game-server API: the envelope (`code`, `msg`) and, for the typed replies, a
// `data` record. A record is read by field name: a missing key keeps the default, null gives the
// default, unknown keys are ignored, a value of the wrong kind fails the whole reply.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Json.h"
#include "data/records/ConfigData.h"
#include "server/LobbyInfo.h"
#include "server/ServerRequest.h"

struct ResponseBase {
  static constexpr int32_t CODE_SUCCESS = 200;
  static constexpr int32_t CODE_RANKING_EXCEPTION = 60000;
  static constexpr int32_t CODE_DUPLICATED_DEVICE = 70000;

  int32_t code = 0;
  std::string msg;

  static const base::FieldTable<ResponseBase>& JsonFields();
};

// An envelope whose `data` is one record of kind T (absent when the key is missing or null).
template <class T>
struct DataResponse : ResponseBase {
  std::optional<T> data;

  static const base::FieldTable<DataResponse>& JsonFields() {
    static const auto table = base::FieldTable<DataResponse>()
                                  .Add("code", &ResponseBase::code)
                                  .Add("msg", &ResponseBase::msg)
                                  .Add("data", &DataResponse::data);
    return table;
  }
};

struct VersionInfo {
  int32_t status = 0;  // 1 update required, 3 maintenance, 5 account locked, other: normal
  int32_t spec_version = 0;
  int32_t app_version = 0;
  std::string isBannedMsg;
  int64_t isBannedExpired = 0;  // seconds left of a lock; 0: permanent

  static const base::FieldTable<VersionInfo>& JsonFields();
};

struct ServerConfig {
  std::vector<ConfigData> config;

  static const base::FieldTable<ServerConfig>& JsonFields();
};

struct TimeInfo {
  int64_t serverTime = 0;  // whole seconds since 1970-01-01 UTC

  static const base::FieldTable<TimeInfo>& JsonFields();
};

struct AuthLoginInfo {
  int32_t isNew = 0;
  int32_t isNickname = 0;
  int32_t uid = 0;
  int32_t isBanned = 0;  // 1: banned
  int32_t isRegion = 0;
  std::string token;
  int32_t joined_day = 0;
  std::string chat_password;  // the chat broker's password of this sign-in (user name: the uid)

  static const base::FieldTable<AuthLoginInfo>& JsonFields();
};

struct UserRankingInfo {
  int32_t uid = 0;
  int32_t rank = 0;
  std::string nickName;
  float score = 0;
  std::optional<RankInfo> data;

  static const base::FieldTable<UserRankingInfo>& JsonFields();
};

struct WeeklyRankingInfo {
  UserRankingInfo myInfo;
  int32_t weekNumber = 0;
  int32_t totalUserCount = 0;
  std::vector<UserRankingInfo> rankings;

  static const base::FieldTable<WeeklyRankingInfo>& JsonFields();
};

struct PostBoxData {
  int32_t post_id = 0;
  int32_t sender_uid = 0;
  std::string sender_nickname;
  std::string reward_type;  // an eRewardType member name
  int32_t reward_id = 0;
  std::string title;
  std::string desc;
  int32_t reward_count = 0;
  int64_t expire_time = 0;  // seconds since 1970-01-01 UTC
  int32_t tab = 0;

  static const base::FieldTable<PostBoxData>& JsonFields();
};

struct PostBoxInfo {
  // A mail that cannot be read is left out (with a log line); the others are kept.
  std::vector<PostBoxData> list;

  static const base::FieldTable<PostBoxInfo>& JsonFields();
};

struct PostBoxReward {
  int32_t post_id = 0;

  static const base::FieldTable<PostBoxReward>& JsonFields();
};

using EmptyResponse = ResponseBase;
using NickNameResponse = ResponseBase;
using ServerAndNameResponse = ResponseBase;
using VersionInfoResponse = DataResponse<VersionInfo>;
using ConfigResponse = DataResponse<ServerConfig>;
using TimeInfoResponse = DataResponse<TimeInfo>;
using AuthLoginResponse = DataResponse<AuthLoginInfo>;
using LobbyInfoResponse = DataResponse<LobbyInfo>;
using WeeklyRankingResponse = DataResponse<WeeklyRankingInfo>;
using PostBoxResponse = DataResponse<PostBoxInfo>;
using PostBoxRewardResponse = DataResponse<PostBoxReward>;
