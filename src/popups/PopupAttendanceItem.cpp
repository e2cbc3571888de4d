/*
 * Draws one attendance day and pays out its reward. Init picks the day's table row and SetData
 * turns it into button states, reading the claim counter and the claimed flag from the shared
 * TimeData record, not from the cell. A press goes to OnClickGetReward, which checks and marks the
 * claim, and then to GetReward, which credits, saves and reports it. Bind finds the children by
 * name, so it has to run after BuildCell.
 */
#include "popups/PopupAttendanceItem.h"

#include <vector>

#include "base/Format.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/eDataType.h"
#include "engine/RectTransform.h"
#include "data/records/TimeData.h"
#include "engine/Button.h"
#include "popups/PopupBase.h"
#include "popups/PopupOpener.h"
#include "popups/PopupStyle.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;

namespace {
constexpr engine::Vector2 kCellSize{100, 150};
}

// The child names given here are the ones Bind looks up. Renaming "Get", for example, would leave
// the claim button without its handler.
Node* PopupAttendanceItem::BuildCell(Node* grid, int32_t day, engine::Vector2 position) {
  Node* cell = PopupStyle::CreateInset(grid, "Day" + std::to_string(day), position, kCellSize);
  PopupStyle::CreateLabel(cell, "Day", {0, 58}, {96, 28}, 20, PopupStyle::kTitleText, engine::TextAnchor::MiddleCenter);
  RewardUI* reward = RewardUI::Build(cell, "Cell", {0, 4}, 76);
  // The day's card speaks for itself; its name would run into the day label.
  for (engine::Text* name : {reward->heroNameText.Get(), reward->equipNameText.Get(), reward->bookNameText.Get()}) {
    if (name) name->GetNode()->SetActive(false);
  }
  engine::Button* get = PopupStyle::CreateButton(cell, "Get", {0, -52}, {92, 40}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(get), LanguageID::COMMON_CLAIM);
  PopupStyle::ButtonLabel(get)->fontSize = 18;
  engine::Button* locked = PopupStyle::CreateButton(cell, "Locked", {0, -52}, {92, 40}, PopupStyle::ButtonKind::Disabled);
  locked->interactable = false;
  PopupStyle::SetText(PopupStyle::ButtonLabel(locked), LanguageID::COMMON_CLAIM);
  PopupStyle::ButtonLabel(locked)->fontSize = 18;
  Node* done = ScreenKit::Cover(cell, "Done", engine::Color::FromRgba(0x000000A8));
  PopupStyle::SetText(PopupStyle::CreateLabel(done, "Mark", {0, 0}, {96, 40}, 20, ScreenKit::kGold,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::COMMON_RECEIVED);
  // The guide's arrow points down over the day's card: above the button it would lie on the
  // card's count.
  Node* arrow = ScreenKit::GuideArrow(get->GetNode(), "Guide");
  engine::RectTransform::Of(arrow)->anchoredPosition = {0, 57};
  return cell;
}

void PopupAttendanceItem::Bind() {
  Node* cell = GetNode();
  auto child = [cell](const char* name) { return Ref<Node>(cell->FindChild(name)); };
  getBtnObj = child("Get");
  disGetBtnObj = child("Locked");
  doneObj = child("Done");
  if (Node* n = cell->FindChild("Day")) dayText = Ref<engine::Text>(n->GetComponent<engine::Text>());
  if (Node* n = cell->FindChild("Cell")) rewardUI = Ref<RewardUI>(n->GetComponent<RewardUI>());
  if (getBtnObj) {
    guideObj = Ref<Node>(getBtnObj->FindChild("Guide"));
    Ref<PopupAttendanceItem> self(this);
    // The handler is added here and not in Init, which runs at each opening and would stack up one
    // more handler every time.
    getBtnObj->GetComponent<engine::Button>()->onClick.Add([self] {
      if (PopupAttendanceItem* p = self.Get()) p->OnClickGetReward();
    });
  }
}

void PopupAttendanceItem::RemapRefs(const engine::CloneMap& map) {
  for (Ref<Node>* r : {&doneObj, &disGetBtnObj, &getBtnObj, &guideObj}) map.Remap(*r);
  map.Remap(dayText);
  map.Remap(rewardUI);
  map.Remap(parent);
}

void PopupAttendanceItem::Init(PopupBase* pop, int32_t _day) {
  parent = Ref<PopupBase>(pop);
  day = _day;
  // Cleared first, so a day without a row does not keep an earlier one; DrawReward takes the empty
  // value to mean that no row was found.
  data.reset();
  for (const AttendanceData& row : SpecDataManager::Current().Attendance()) {
    if (row.day == _day) {
      data = row;
      break;
    }
  }
  SetData();
}

int32_t PopupAttendanceItem::GetAttendanceDay() {
  const TimeData* time = DataManager::Time();
  // With 29 days claimed this gives 30, and with 30 claimed it wraps round to 1. A missing time
  // record counts as nothing claimed and gives 1 as well.
  return (time ? time->att30Day % 30 : 0) + 1;
}

bool PopupAttendanceItem::DrawReward() {
  if (!data) {
    base::Log::Warning("Attendance: no table row for day " + std::to_string(day) + "; the cell stays blank");
    rewardData.reset();
    if (RewardUI* cell = rewardUI.Get()) cell->SetData(nullptr);
    PopupStyle::SetText(dayText.Get(), base::Format(LanguageManager::Text(LanguageID::COMMON_N_DAYS), day));
    // The guide arrow needs no call of its own, since it is a child of the claim button and
    // disappears with it.
    for (Ref<Node>* r : {&getBtnObj, &disGetBtnObj, &doneObj}) ScreenKit::SetActive(r->Get(), false);
    return false;
  }
  rewardData = RewardData(data->reward_type, data->reward_key, data->reward_amount);
  // The pointer leads into the member, not into a local, so it stays valid after this method
  // returns.
  if (RewardUI* cell = rewardUI.Get()) cell->SetData(&*rewardData);
  PopupStyle::SetText(dayText.Get(), base::Format(LanguageManager::Text(LanguageID::COMMON_N_DAYS), data->day));
  // SetData does not switch this button back on, so a day still to come shows its reward with no
  // button at all.
  ScreenKit::SetActive(disGetBtnObj.Get(), false);
  return true;
}

void PopupAttendanceItem::SetData() {
  if (!DrawReward()) return;
  const TimeData* time = DataManager::Time();
  // Without a time record the day counts as claimed, so no button is offered for a claim that
  // could not be recorded.
  const bool claimed = time == nullptr || time->bAtt30Rewarded;
  const int32_t today = GetAttendanceDay();
  ScreenKit::SetActive(getBtnObj.Get(), !claimed && data->day == today);
  // Strictly below today: with 4 days claimed today is 5, and days 1 to 4 carry the mark. Today's
  // own cell gets it once a claim has moved the counter on.
  ScreenKit::SetActive(doneObj.Get(), data->day < today);
  ScreenKit::SetActive(guideObj.Get(), false);
}

void PopupAttendanceItem::OnClickGetReward() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  TimeData* time = DataManager::Time();
  // Only today's claimable cell pays, once a day.
  if (!time || time->bAtt30Rewarded || !rewardData || !data || data->day != GetAttendanceDay()) return;
  if (parent && !parent->TakesInput()) return;
  // Both fields must change before GetReward, which saves the time record; set afterwards, they
  // would be missing from that save. The flag also turns away a second press.
  time->bAtt30Rewarded = true;
  time->att30Day += 1;
  GetReward();
  // Redrawing this one cell is enough: the flag now keeps the claim button off for every day, and
  // the next day's cell was not showing one.
  SetData();
}

void PopupAttendanceItem::GetReward() {
  DataManager* manager = DataManager::Instance();
  if (!manager || !rewardData) return;
  std::vector<RewardData> list{*rewardData};
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  const int32_t mask = manager->SaveRewards(list);
  // The refreshes follow SaveRewards so that they run with the reward already credited. Either
  // screen may be absent.
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateRedDot();
  // The mask covers what the reward changed; Time is added for the flag and counter that
  // OnClickGetReward has just set.
  manager->SaveData(mask | eDataType::Time);
  if (MissionManager* missions = MissionManager::Instance()) missions->ReportMission(GuideMissionType::GET_ATTENDANCE, 1);
}
