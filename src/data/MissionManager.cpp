/*
 * Turns reported player actions into progress on one guide mission and steers the lobby and HUD
 * towards it. Both public report forms meet in Report, which compares the reported type with the
 * spec row of the current record, updates the counter and raises the event. ShowMissionGuide reads
 * the same row to choose the screen to highlight, and ChangeToNextMission advances the record
 * while a higher id exists. Screens reached through Instance() may be absent, and those steps are
 * then skipped.
 */
#include "data/MissionManager.h"

#include <algorithm>

#include "base/Log.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/GuideMissionMetaData.h"
#include "screen/hud/InGameUI.h"
#include "screen/hud/NotiUI.h"
#include "screen/lobby/LobbyUI.h"

namespace {

// The pointer leads into the account's own record, so a write through it changes the player's
// progress; null means no user or no mission.
GuideMissionData* CurrentMission() {
  UserData* user = DataManager::User();
  if (!user || !user->guideMission) return nullptr;
  return &*user->guideMission;
}

void LobbyRefresh(eLobbyTabType type, bool isMain) {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh(type, isMain);
}

void LobbyTabGuide(eLobbyTabType type) {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->ShowTabBtnGuide(type, true);
}

void HudUpdateData() {
  if (InGameUI* hud = InGameUI::Instance()) hud->UpdateData();
}

}  // namespace

void MissionManager::ReportMission(GuideMissionType type, int32_t count) {
  Report(type, count, false);
}

void MissionManager::ReportReachMission(GuideMissionType type, int32_t value) {
  Report(type, value, true);
}

void MissionManager::Report(GuideMissionType type, int32_t amount, bool isReach) {
  if (InGameManager::IsIntroBattle()) return;
  GuideMissionData* mission = CurrentMission();
  if (!mission) return;
  const GuideMissionMetaData* row = mission->MetaData();
  if (row && row->type == type) {
    const bool wasDone = mission->IsDone();
    if (isReach) {
      mission->c = amount;
    } else if (__builtin_add_overflow(mission->c, amount, &mission->c)) {
      // An overflow needs two operands of one sign, so the sign of amount picks the limit:
      // INT32_MAX - 1 plus 5 ends at INT32_MAX.
      mission->c = amount > 0 ? INT32_MAX : INT32_MIN;
    }
    // The report that crosses into done clears the guide and notifies; later reports on a done
    // mission still change the counter but do neither.
    if (!wasDone && mission->IsDone()) {
      CurGuideMission = GuideMissionType::NONE;
      if (NotiUI* noti = NotiUI::Instance()) noti->Show(*mission);
    }
  }
  // Reached on a type mismatch too, so listeners must not take the event as proof that the counter
  // moved.
  OnMissionUpdated();
}

void MissionManager::ShowMissionGuide() {
  GuideMissionData* mission = CurrentMission();
  const GuideMissionMetaData* row = mission ? mission->MetaData() : nullptr;
  CurGuideMission = row ? row->type : GuideMissionType::NONE;
  InGameUI* hud = InGameUI::Instance();
  switch (static_cast<int32_t>(CurGuideMission)) {
    case 10001:
    case 10002:
    case 10003:
      LobbyRefresh(eLobbyTabType::TRAINING, false);
      LobbyTabGuide(eLobbyTabType::TRAINING);
      break;
    case 10004:
    case 10008:
    case 10009:
      LobbyRefresh(eLobbyTabType::KNIGHTS, false);
      LobbyTabGuide(eLobbyTabType::KNIGHTS);
      break;
    case 10005: LobbyRefresh(eLobbyTabType::None, true); break;
    case 10007:
      HudUpdateData();
      if (hud) hud->GuideMissionClearStage();
      break;
    case 10010:
    case 10011:
    case 10012:
      LobbyRefresh(eLobbyTabType::EQUIP, false);
      LobbyTabGuide(eLobbyTabType::EQUIP);
      break;
    case 10013:
      HudUpdateData();
      if (hud) hud->GuideAchieveStage();
      break;
    case 10014:
      HudUpdateData();
      if (hud) hud->GuideAttendanceStage();
      break;
    case 10015:
      HudUpdateData();
      if (hud) hud->GuideBoostStage();
      break;
    case 10016:
      HudUpdateData();
      LobbyUI::RefreshMainTabContent(false);
      break;
    // Types without a case, 10006 among them, refresh the main view and the three tabs and pass
    // None as the tab to guide.
    default:
      LobbyRefresh(eLobbyTabType::None, true);
      LobbyRefresh(eLobbyTabType::TRAINING, false);
      LobbyRefresh(eLobbyTabType::KNIGHTS, false);
      LobbyRefresh(eLobbyTabType::EQUIP, false);
      LobbyTabGuide(eLobbyTabType::None);
      break;
  }
}

void MissionManager::ChangeToNextMission() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  DataManager* data = DataManager::Instance();
  GuideMissionData* mission = CurrentMission();
  if (spec && data && mission && !spec->GuideMission().empty()) {
    int32_t top = spec->GuideMission().front().id;
    // The highest id is searched for, so the rows need not be sorted: with ids 3, 9 and 5 the
    // chain advances while the current id is below 9.
    for (const GuideMissionMetaData& row : spec->GuideMission()) top = std::max(top, row.id);
    if (mission->id < top) {
      data->NextGuideMissionData();
      GuideMissionData* next = CurrentMission();
      if (!next || !next->IsCheckMetaData()) base::Log::Error("가이드 미션 에러");
    }
  }
  if (InGameUI* hud = InGameUI::Instance()) {
    hud->RefreshAll();
    hud->GuideReset();
  }
  LobbyTabGuide(eLobbyTabType::None);
}

// Compares ids with the first matching row in table order: if that row has id 5, mission 4 gives
// false and missions 5 and 6 give true. Without a spec nothing is locked.
bool MissionManager::CanUseContents(GuideMissionType type) const {
  const GuideMissionData* mission = CurrentMission();
  if (!mission) return true;
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!spec) return true;
  for (const GuideMissionMetaData& row : spec->GuideMission()) {
    if (row.type == type) return mission->id >= row.id;
  }
  // No mission of that type in the chain: nothing to wait for.
  return true;
}
