/*
 * Builds and drives a row that turns play time into a single jewel payment. Build makes the
 * widgets and stores references to them; SetData then keeps just the entry's id and calls
 * InitData, which fills the labels and picks the face. A press goes to OnClickReceive, which
 * checks the entry again, marks it rewarded, grants the jewels, refreshes the other views and
 * saves. InitData and OnClickReceive both find the entry through Data, so the flag set by a press
 * is the one the next InitData reads.
 */
#include "popups/PopupTimeEventItem.h"

#include <vector>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/RewardManager.h"
#include "data/Util.h"
#include "data/eDataType.h"
#include "data/records/TimeEventData.h"
#include "data/spec/TimeEventMetaData.h"
#include "engine/Button.h"
#include "popups/PopupManager.h"
#include "popups/PopupOpener.h"
#include "popups/PopupStyle.h"
#include "popups/PopupTimeEvent.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;
using engine::Text;

PopupTimeEventItem* PopupTimeEventItem::Build(Node* parent, const std::string& name, engine::Vector2 position) {
  Node* row = PopupStyle::CreateInset(parent, name, position, {600, 96});
  auto* item = row->AddComponent<PopupTimeEventItem>();
  PopupStyle::CreateIcon(row, "Clock", "offline_clock", {-255, 0}, {56, 56});
  item->textTime = Ref<Text>(PopupStyle::CreateLabel(row, "Time", {-130, 0}, {160, 50}, 30, PopupStyle::kTitleText,
                                                    engine::TextAnchor::MiddleLeft));
  PopupStyle::CreateIcon(row, "Jewel", "reward_jewel", {0, 0}, {48, 48});
  item->textReward = Ref<Text>(PopupStyle::CreateLabel(row, "Reward", {90, 0}, {130, 50}, 28, PopupStyle::kBodyText,
                                                      engine::TextAnchor::MiddleLeft));
  engine::Button* receive =
      PopupStyle::CreateButton(row, "Receive", {220, 0}, {150, 76}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(receive), LanguageID::COMMON_RECEIVE);
  // The handler holds a Ref and not the raw pointer, so a press that comes after the row is
  // destroyed finds null and does nothing.
  Ref<PopupTimeEventItem> self(item);
  receive->onClick.Add([self] {
    if (PopupTimeEventItem* p = self.Get()) p->OnClickReceive();
  });
  item->goReceiveButton = Ref<Node>(receive->GetNode());
  // The greyed button and the received label share the place and size of the receive button, so
  // InitData has to keep at most one of the three active.
  engine::Button* locked =
      PopupStyle::CreateButton(row, "Locked", {220, 0}, {150, 76}, PopupStyle::ButtonKind::Disabled);
  locked->interactable = false;
  PopupStyle::SetText(PopupStyle::ButtonLabel(locked), LanguageID::COMMON_RECEIVE);
  item->goDisReceiveButton = Ref<Node>(locked->GetNode());
  Text* done = PopupStyle::CreateLabel(row, "Received", {220, 0}, {150, 76}, 26, PopupStyle::kHintText,
                                       engine::TextAnchor::MiddleCenter);
  PopupStyle::SetText(done, LanguageID::COMMON_RECEIVED);
  item->goReceivedButton = Ref<Node>(done->GetNode());
  return item;
}

// Returns a pointer into the live list, or null when no entry has this id; use it at once and do
// not store it.
TimeEventData* PopupTimeEventItem::Data() const {
  TimeData* time = DataManager::Time();
  if (!time || dataId == 0) return nullptr;
  for (TimeEventData& event : time->listTimeEvent) {
    if (event.id == dataId) return &event;
  }
  return nullptr;
}

void PopupTimeEventItem::SetData(const TimeEventData& data) {
  dataId = data.id;
  InitData();
}

void PopupTimeEventItem::InitData() {
  const TimeEventData* data = Data();
  const TimeData* time = DataManager::Time();
  const TimeEventMetaData* row = data ? data->MetaData() : nullptr;
  // Without an entry, its spec row or the time record there is nothing valid to show, so the whole
  // row is hidden.
  if (!row || !time) {
    GetNode()->SetActive(false);
    return;
  }
  GetNode()->SetActive(true);
  PopupStyle::SetText(textTime.Get(), Util::GetMinute(row->second));
  PopupStyle::SetText(textReward.Get(), "x" + Util::GetConvertUnit(row->reward_amount));
  // With second at 300, a timeEvent of 299.5 is still locked and 300.0 counts as reached.
  const bool reached = time->timeEvent >= static_cast<float>(row->second);
  ScreenKit::SetActive(goReceiveButton.Get(), reached && !data->rewarded);
  ScreenKit::SetActive(goDisReceiveButton.Get(), !reached && !data->rewarded);
  ScreenKit::SetActive(goReceivedButton.Get(), reached && data->rewarded);
}

void PopupTimeEventItem::OnClickReceive() {
  TimeEventData* data = Data();
  const TimeData* time = DataManager::Time();
  const TimeEventMetaData* row = data ? data->MetaData() : nullptr;
  DataManager* manager = DataManager::Instance();
  RewardManager* rewards = RewardManager::Instance();
  if (!row || !time || !manager || !rewards) return;
  if (data->rewarded || time->timeEvent < static_cast<float>(row->second)) {
    base::Log::Info("Time event: row " + std::to_string(row->id) + " is not due; nothing paid");
    // Redraws the faces, so a button that was out of date changes to the state that holds now.
    InitData();
    return;
  }
  // Set before the grant and the refreshes, so whatever they run already finds this entry taken.
  data->rewarded = true;
  std::vector<RewardData> list{RewardData(eRewardType::JEWEL, 0, row->reward_amount)};
  rewards->SaveRewards(list);
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  if (PopupTimeEvent* popup = PopupManager::GetPopup<PopupTimeEvent>()) popup->UpdateData();
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateRedDot();
  // Time is added to the mask because the rewarded flag lives in that record; the flag and the
  // jewels go into the same save call.
  manager->SaveData(RewardManager::SaveMaskOf(list) | eDataType::Time);
}
