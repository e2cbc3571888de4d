/*
 * Stamps the common fields of every request and defines, for each record, the table that ties JSON
 * keys to members. The ToJson overrides in the header pass the record to base::ToJson, which works
 * from these tables. Every request table starts from CommonFields, so a key added there reaches
 * all of them.
 */
#include "server/ServerRequest.h"

#include "data/NumberUtil.h"
#include "platform/DeviceInfo.h"

// Delegates, so a record made without a user id gets the same stamps as any other.
RequestBase::RequestBase() : RequestBase(0) {}

// The stamps are taken once, here; a record that is kept and sent later still carries the values
// from its making. Derived requests inherit both constructors and so need no stamping of their
// own.
RequestBase::RequestBase(int32_t uid_)
    : InfoBase(uid_),
      v(NumberUtil::GetVersionAsNumber()),
      p(PlatformName()),
      d(platform::DeviceInfo::DeviceId()) {}

std::string RequestBase::PlatformName() { return platform::DeviceInfo::IsIPhone() ? "ios" : "android"; }

const base::FieldTable<RequestBase>& RequestBase::JsonFields() {
  // Built on the first call and shared afterwards, so the returned reference stays valid for later
  // callers. The other tables work the same way.
  static const auto table = CommonFields<RequestBase>();
  return table;
}

// Adds no keys, but still needs its own table because a FieldTable is typed by its record.
const base::FieldTable<InfoRequest>& InfoRequest::JsonFields() {
  static const auto table = CommonFields<InfoRequest>();
  return table;
}

const base::FieldTable<AuthLoginRequest>& AuthLoginRequest::JsonFields() {
  static const auto table = CommonFields<AuthLoginRequest>()
                                .Add("auth_id", &AuthLoginRequest::auth_id)
                                .Add("auth_platform", &AuthLoginRequest::auth_platform);
  return table;
}

const base::FieldTable<NickNameRequest>& NickNameRequest::JsonFields() {
  static const auto table = CommonFields<NickNameRequest>().Add("nickname", &NickNameRequest::nickname);
  return table;
}

const base::FieldTable<ServerAndNameRequest>& ServerAndNameRequest::JsonFields() {
  static const auto table = CommonFields<ServerAndNameRequest>()
                                .Add("nickname", &ServerAndNameRequest::nickname)
                                .Add("region", &ServerAndNameRequest::region);
  return table;
}

const base::FieldTable<RankInfo>& RankInfo::JsonFields() {
  // Not a request, so it has no common fields. The same table serves the ranking update and the
  // ranking rows that come back, so changing a key here changes both directions.
  static const auto table = base::FieldTable<RankInfo>().Add("lv", &RankInfo::lv).Add("score", &RankInfo::score);
  return table;
}

const base::FieldTable<UpdateWeeklyRankingRequest>& UpdateWeeklyRankingRequest::JsonFields() {
  // Nothing here ties "update" to "data": whoever fills the record must set both.
  static const auto table = CommonFields<UpdateWeeklyRankingRequest>()
                                .Add("key", &UpdateWeeklyRankingRequest::key)
                                .Add("score", &UpdateWeeklyRankingRequest::score)
                                .Add("update", &UpdateWeeklyRankingRequest::update)
                                .Add("week", &UpdateWeeklyRankingRequest::week)
                                .Add("data", &UpdateWeeklyRankingRequest::data);
  return table;
}

const base::FieldTable<PostBoxRequest>& PostBoxRequest::JsonFields() {
  static const auto table = CommonFields<PostBoxRequest>().Add("country", &PostBoxRequest::country);
  return table;
}

const base::FieldTable<PostBoxRewardRequest>& PostBoxRewardRequest::JsonFields() {
  static const auto table = CommonFields<PostBoxRewardRequest>().Add("post_id", &PostBoxRewardRequest::post_id);
  return table;
}

const base::FieldTable<PaymentRequest>& PaymentRequest::JsonFields() {
  static const auto table = CommonFields<PaymentRequest>()
                                .Add("product_id", &PaymentRequest::product_id)
                                .Add("order_id", &PaymentRequest::order_id)
                                .Add("currency_price", &PaymentRequest::currency_price)
                                .Add("currency_code", &PaymentRequest::currency_code)
                                .Add("receipt", &PaymentRequest::receipt);
  return table;
}

const base::FieldTable<SaveDataListRequest>& SaveDataListRequest::JsonFields() {
  // Each element is written through JsonTraits for shared_ptr<InfoBase>, which calls the item's
  // virtual ToJson, so one list can mix save kinds. Each item repeats its own uid beside the one
  // of the request.
  static const auto table = CommonFields<SaveDataListRequest>().Add("data_list", &SaveDataListRequest::data_list);
  return table;
}
