#pragma once
// Request records of the game-server API. Every body but the clock's is one of these, written by
// its field table: exactly the server's keys, in declaration order, base fields first.
//
// `v`, `p` and `d` are stamped when a record is made: the app version as a number, the platform
// tag and the device id. A record is made without a user id (`uid` 0) or with the signed-in one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "server/SaveRequest.h"

struct RequestBase : InfoBase {
  int32_t v = 0;
  std::string p;
  std::string d;

  RequestBase();
  explicit RequestBase(int32_t uid_);

  // "ios" on an iPhone, else "android".
  static std::string PlatformName();

  static const base::FieldTable<RequestBase>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }

 protected:
  // A field table that starts with the four common fields.
  template <class T>
  static base::FieldTable<T> CommonFields() {
    return base::FieldTable<T>()
        .Add("uid", &InfoBase::uid)
        .Add("v", &RequestBase::v)
        .Add("p", &RequestBase::p)
        .Add("d", &RequestBase::d);
  }
};

// Body of "version".
struct InfoRequest : RequestBase {
  using RequestBase::RequestBase;
  static const base::FieldTable<InfoRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

struct AuthLoginRequest : RequestBase {
  std::string auth_id;
  std::string auth_platform;

  using RequestBase::RequestBase;
  static const base::FieldTable<AuthLoginRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

struct NickNameRequest : RequestBase {
  std::string nickname;

  using RequestBase::RequestBase;
  static const base::FieldTable<NickNameRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

struct ServerAndNameRequest : RequestBase {
  std::string nickname;
  std::optional<std::string> region;  // never set: sent as null

  using RequestBase::RequestBase;
  static const base::FieldTable<ServerAndNameRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

// A ranking row's extra facts; sent with a ranking update and returned in every row.
struct RankInfo {
  int32_t lv = 0;
  float score = 0;

  static const base::FieldTable<RankInfo>& JsonFields();
};

struct UpdateWeeklyRankingRequest : RequestBase {
  std::string key;
  float score = 0;
  int32_t update = 0;  // 1 when `data` is given
  int32_t week = 0;    // never set
  std::optional<RankInfo> data;

  using RequestBase::RequestBase;
  static const base::FieldTable<UpdateWeeklyRankingRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

struct PostBoxRequest : RequestBase {
  std::optional<std::string> country;

  using RequestBase::RequestBase;
  static const base::FieldTable<PostBoxRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

struct PostBoxRewardRequest : RequestBase {
  int32_t post_id = 0;

  using RequestBase::RequestBase;
  static const base::FieldTable<PostBoxRewardRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

struct PaymentRequest : RequestBase {
  std::string product_id;
  std::string order_id;
  std::string currency_price;
  std::string currency_code;
  std::string receipt;

  using RequestBase::RequestBase;
  static const base::FieldTable<PaymentRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};

// Body of "users/data/save": the save items in the caller's order.
struct SaveDataListRequest : RequestBase {
  SaveItemList data_list;

  using RequestBase::RequestBase;
  static const base::FieldTable<SaveDataListRequest>& JsonFields();
  base::Json ToJson() const override { return base::ToJson(*this); }
};
