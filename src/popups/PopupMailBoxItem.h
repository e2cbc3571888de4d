#pragma once
// One mail of the mailbox: its title ("Title"), message ("Msg") and time left ("Time") as plain
// text, its reward cell ("Reward", hidden for a mail without a known reward) and the get button
// ("Get"), which asks the mailbox to claim the mail.
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "server/ServerResponse.h"

class PopupMailBox;
class RewardUI;
class RewardData;

class PopupMailBoxItem : public engine::Component {
  ENGINE_COMPONENT(PopupMailBoxItem)

 public:
  engine::Ref<engine::Text> textTitle, textMsg, textTime;
  engine::Ref<RewardUI> rewardUI;
  engine::Ref<engine::Button> getButton;
  engine::Ref<PopupMailBox> parent;
  PostBoxData data;
  // False for a reward that cannot be paid (a count of 0 or less, or an id without a table
  // row): its get button is refused with a toast and the server is not asked.
  bool payable = true;

  static PopupMailBoxItem* Build(engine::Node* parent, const std::string& name);

  void SetData(PopupMailBox* _parent, const PostBoxData& _data);
  void OnClickGet();
  // The get button takes presses (not while a claim waits for its answer).
  void SetInteractable(bool value);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void InitData();
  static bool IsPayable(const RewardData& reward);
};
