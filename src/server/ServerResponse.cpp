/*
 * Defines how the server's replies are read into records, one key table per record. DataResponse
 * in the header puts the envelope around one of these records, and a nested record brings in its
 * own table. All of them are plain key lists except the one for PostBoxInfo, which reads its list
 * by hand so that one bad mail does not cost the player the rest.
 */
#include "server/ServerResponse.h"

#include "base/Log.h"

// DataResponse does not build on this table but lists "code" and "msg" again, since a table is
// typed by its record. A new envelope field has to be added in both places.
const base::FieldTable<ResponseBase>& ResponseBase::JsonFields() {
  static const auto table =
      base::FieldTable<ResponseBase>().Add("code", &ResponseBase::code).Add("msg", &ResponseBase::msg);
  return table;
}

const base::FieldTable<VersionInfo>& VersionInfo::JsonFields() {
  static const auto table = base::FieldTable<VersionInfo>()
                                .Add("status", &VersionInfo::status)
                                .Add("spec_version", &VersionInfo::spec_version)
                                .Add("app_version", &VersionInfo::app_version)
                                .Add("isBannedMsg", &VersionInfo::isBannedMsg)
                                .Add("isBannedExpired", &VersionInfo::isBannedExpired);
  return table;
}

const base::FieldTable<ServerConfig>& ServerConfig::JsonFields() {
  static const auto table = base::FieldTable<ServerConfig>().Add("config", &ServerConfig::config);
  return table;
}

const base::FieldTable<TimeInfo>& TimeInfo::JsonFields() {
  // Read into 64 bits: a count of seconds since 1970 passes the 32-bit limit of 2147483647 in
  // January 2038.
  static const auto table = base::FieldTable<TimeInfo>().Add("serverTime", &TimeInfo::serverTime);
  return table;
}

const base::FieldTable<AuthLoginInfo>& AuthLoginInfo::JsonFields() {
  static const auto table = base::FieldTable<AuthLoginInfo>()
                                .Add("isNew", &AuthLoginInfo::isNew)
                                .Add("isNickname", &AuthLoginInfo::isNickname)
                                .Add("uid", &AuthLoginInfo::uid)
                                .Add("isBanned", &AuthLoginInfo::isBanned)
                                .Add("isRegion", &AuthLoginInfo::isRegion)
                                .Add("token", &AuthLoginInfo::token)
                                .Add("joined_day", &AuthLoginInfo::joined_day)
                                .Add("chat_password", &AuthLoginInfo::chat_password);
  return table;
}

const base::FieldTable<UserRankingInfo>& UserRankingInfo::JsonFields() {
  // "data" is optional in the row, so a player without extra facts can be told from one whose
  // level is 0.
  static const auto table = base::FieldTable<UserRankingInfo>()
                                .Add("uid", &UserRankingInfo::uid)
                                .Add("rank", &UserRankingInfo::rank)
                                .Add("nickName", &UserRankingInfo::nickName)
                                .Add("score", &UserRankingInfo::score)
                                .Add("data", &UserRankingInfo::data);
  return table;
}

const base::FieldTable<WeeklyRankingInfo>& WeeklyRankingInfo::JsonFields() {
  // myInfo is a plain member, not an optional: when its key is missing it stays a default row with
  // uid 0 and rank 0.
  static const auto table = base::FieldTable<WeeklyRankingInfo>()
                                .Add("myInfo", &WeeklyRankingInfo::myInfo)
                                .Add("weekNumber", &WeeklyRankingInfo::weekNumber)
                                .Add("totalUserCount", &WeeklyRankingInfo::totalUserCount)
                                .Add("rankings", &WeeklyRankingInfo::rankings);
  return table;
}

const base::FieldTable<PostBoxData>& PostBoxData::JsonFields() {
  // "reward_type" is taken as text and not checked against the enum here, so an unknown name gets
  // through and has to be handled where the reward is used.
  static const auto table = base::FieldTable<PostBoxData>()
                                .Add("post_id", &PostBoxData::post_id)
                                .Add("sender_uid", &PostBoxData::sender_uid)
                                .Add("sender_nickname", &PostBoxData::sender_nickname)
                                .Add("reward_type", &PostBoxData::reward_type)
                                .Add("reward_id", &PostBoxData::reward_id)
                                .Add("title", &PostBoxData::title)
                                .Add("desc", &PostBoxData::desc)
                                .Add("reward_count", &PostBoxData::reward_count)
                                .Add("expire_time", &PostBoxData::expire_time)
                                .Add("tab", &PostBoxData::tab);
  return table;
}

const base::FieldTable<PostBoxInfo>& PostBoxInfo::JsonFields() {
  static const auto table = base::FieldTable<PostBoxInfo>().AddWith<std::vector<PostBoxData>>(
      "list", &PostBoxInfo::list, [](const base::Json& j, std::vector<PostBoxData>& out, std::string& error) {
        // Only a value that is not an array fails the field. The comma expression stores the
        // message first and then returns false.
        if (!j.is_array()) return error = std::string("expected an array, got ") + base::JsonTypeName(j), false;
        // The result holds the mails of this reply alone, whatever the vector contained before.
        out.clear();
        for (size_t i = 0; i < j.size(); ++i) {
          // A fresh record for each turn: a key missing from one mail cannot pick up the previous
          // mail's value, and a half-read mail is dropped whole.
          PostBoxData mail;
          std::string itemError;
          if (!base::FromJson(j[i], mail, &itemError)) {
            // The index is the position in the reply, not in the result: of three mails with the
            // second unreadable, [1] is logged and two are kept.
            base::Log::Error("postbox/list: mail [" + std::to_string(i) + "] skipped: " + itemError);
            continue;
          }
          out.push_back(std::move(mail));
        }
        // Also reached when the array is empty or every mail was skipped; the reply is then good
        // and the list empty.
        return true;
      });
  return table;
}

const base::FieldTable<PostBoxReward>& PostBoxReward::JsonFields() {
  static const auto table = base::FieldTable<PostBoxReward>().Add("post_id", &PostBoxReward::post_id);
  return table;
}
