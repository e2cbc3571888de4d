#pragma once
// The mailbox ("Popup/MailBox"): the mails the server holds for the player, one row each under
// "Popup/MailBox/List/Viewport/Content", the empty notice ("Empty") and "Close". Every opening
// asks the server for the list; a claim asks the server to hand the mail out, and only its
// success credits the reward and saves. While a claim waits, every get button is disabled.
// Answers are matched to the opening that asked: a list answer that comes after the popup
// closed is dropped, and a claim the server granted after the popup closed is still credited
// (the mail is gone from the server) without touching the closed popup.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/records/RewardData.h"
#include "engine/Node.h"
#include "popups/PopupBase.h"
#include "server/ServerResponse.h"

class PopupMailBoxItem;

class PopupMailBox : public PopupBase {
  ENGINE_COMPONENT(PopupMailBox)

 public:
  engine::Ref<engine::Node> trItemParent;
  engine::Ref<engine::Node> goEmpty;
  std::vector<PostBoxData> listData;
  std::vector<engine::Ref<PopupMailBoxItem>> listItem;

  static PopupBase* Build(engine::Node* parent);

  void Show() override;
  void InitData();
  void SetData();
  void GetReward(const PostBoxData& data, std::optional<RewardData> rewardData);
  bool IsClaiming() const { return claiming; }

  void OnDisable() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void OnListReply(uint32_t generation, bool ok, std::vector<PostBoxData> list);
  void OnClaimReply(uint32_t generation, bool ok, int32_t postId, const std::optional<RewardData>& reward);
  void ClearItems();

  // Raised with every opening and closing: answers of another opening are not this one's.
  uint32_t generation = 0;
  bool claiming = false;
};
