#pragma once
// One mail of the mailbox, in the server's own fields.
#include <cstdint>
#include <string>

namespace devserver {

struct Mail {
  int64_t postId = 0;  // given by the server when the mail is added
  int32_t uid = 0;     // the receiver
  int32_t senderUid = 0;
  std::string senderNickname;
  std::string rewardType;  // a reward type's member name, e.g. "jewel"
  int32_t rewardId = 0;
  std::string title;
  std::string desc;
  int32_t rewardCount = 0;
  int64_t expireTime = 0;  // seconds since 1970 UTC; 0 when added: server now + 7 days
  int32_t tab = 0;
};

}  // namespace devserver
