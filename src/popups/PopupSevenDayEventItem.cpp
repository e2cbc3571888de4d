/*
 * Shows one day's reward and hands it out when claimed. Init picks the table row of the cell's
 * day, SetData derives the cell's marks from the time record, and a press writes the claim to that
 * record, pays the reward and redraws the cell. The save of the claim is left to the parent popup.
 */
#include "popups/PopupSevenDayEventItem.h"

#include <vector>

#include "data/DataManager.h"
#include "data/MissionManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/records/TimeData.h"
#include "popups/PopupOpener.h"
#include "popups/PopupSevenDayEvent.h"
#include "screen/ScreenKit.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"

void PopupSevenDayEventItem::Init(PopupBase* pop) {
  parent = engine::Ref<PopupBase>(pop);
  // Cleared first, so a day without a table row keeps no data from an earlier Init.
  data.reset();
  for (const AttendanceData& row : SpecDataManager::Current().SevenDayEvent()) {
    if (row.day == day) {
      data = row;
      break;
    }
  }
  SetData();
}

void PopupSevenDayEventItem::SetData() {
  if (!DrawReward()) return;
  const TimeData* time = DataManager::Time();
  // attDay is the last claimed day. With attDay 2 and nothing claimed today, days 1 and 2 are done
  // and day 3 gets the button; after that claim next is 4, but bAttRewarded hides its button.
  const int32_t next = (time ? time->attDay : 0) + 1;
  const bool claimed = time == nullptr || time->bAttRewarded;
  ScreenKit::SetActive(getBtnObj.Get(), !claimed && data->day == next);
  ScreenKit::SetActive(doneObj.Get(), data->day < next);
  // Reads the button's active state, so it must follow the line that sets it.
  ScreenKit::SetActive(guideObj.Get(), getBtnObj && getBtnObj->activeSelf() &&
                                           DataManager::IsGuideMission(GuideMissionType::GET_ATTENDANCE, true));
}

void PopupSevenDayEventItem::OnClickGetReward() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  TimeData* time = DataManager::Time();
  if (!time || time->bAttRewarded || !rewardData || !data || data->day != time->attDay + 1) return;
  if (parent && !parent->TakesInput()) return;
  // Recorded before the reward is paid, so a second press fails the test above and the refreshes
  // in GetReward see the new day.
  time->bAttRewarded = true;
  time->attDay = data->day;
  GetReward();
  SetData();
}

void PopupSevenDayEventItem::GetReward() {
  DataManager* manager = DataManager::Instance();
  if (!manager || !rewardData) return;
  std::vector<RewardData> list{*rewardData};
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  const int32_t mask = manager->SaveRewards(list);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
  if (InGameUI* hud = InGameUI::Instance()) hud->RefreshAll();
  if (MissionManager* missions = MissionManager::Instance()) missions->ReportMission(GuideMissionType::GET_ATTENDANCE, 1);
  if (auto* popup = dynamic_cast<PopupSevenDayEvent*>(parent.Get())) popup->SetNeedSave(mask);
}
