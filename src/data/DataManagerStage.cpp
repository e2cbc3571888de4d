// The data manager's stage progress: stage advance, unlock notices, the weekly ranking posts,
// mission-mode attempts, guide-mission tests, today's play time and the play toggles.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/DateTime.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/MissionManager.h"
#include "data/NumberUtil.h"
#include "data/Preference.h"
#include "data/SpecDataManager.h"
#include "data/StringConst.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/StageMetaData.h"
#include "data/spec/TimeEventMetaData.h"
#include "engine/Engine.h"
#include "popups/PopupOpener.h"
#include "popups/ToastPop.h"
#include "screen/hud/InGameUI.h"
#include "screen/lobby/LobbyUI.h"
#include "server/NetworkManager.h"
#include "server/QuilEvent.h"

namespace {

// Posts to the weekly ranking; the reply is not awaited.
void PostRanking(float bestScore, RankInfo info) {
  // Without a network client the score is dropped, not queued. The scaling applies only to the
  // posted value; the player's record keeps the plain score.
  if (NetworkManager* client = NetworkManager::Instance()) {
    client->UpdateWeeklyRanking(StringConst::SCORE_RANKING_KEY, bestScore * DataManager::RANKING_SCORE_MULTIPLE,
                                std::move(info), nullptr);
  }
}

}  // namespace

void DataManager::AddStage() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!userData || !spec || spec->Stage().empty()) {
    base::Log::Warning("DataManager: no stage to advance to (no player data or stage table)");
    return;
  }
  int32_t top = spec->Stage().front().stage_id;
  for (const StageMetaData& row : spec->Stage()) top = std::max(top, row.stage_id);
  // The highest stage in the table cannot be entered: with a top of 300, a player at 298 moves to
  // 299, and at 299 sees the message instead.
  if (userData->stage >= top - 1) {
    ToastPop::Show(LanguageID::MSG_MAX_STAGE_REACH);
    return;
  }
  int32_t prev = userData->stage;
  userData->stage = prev + 1;
  // Takes the stage just left, not the new one, and runs before the event because a listener may
  // throw the player data away.
  CheckUnlockContents(prev);
  StageClearEvent.Invoke();
  // The event's listeners may have reset the data; read the record again.
  if (!userData) return;
  // The best score can carry a fraction from CheckRequestRanking. A best of 41.75 rises to 42 on
  // reaching stage 42, while a higher score from earlier stays and nothing is posted.
  if (userData->bestScore < static_cast<float>(userData->stage)) {
    userData->bestScore = static_cast<float>(userData->stage);
    PostRanking(userData->bestScore, RankInfo{userData->level, 0});
  }
}

// Shows at most one notice per call. If two features share an open stage, the earlier entry in the
// table wins.
void DataManager::CheckUnlockContents(int32_t _prevStage) {
  struct Notice {
    ConfigType openStage;
    LanguageID text;
    void (LobbyUI::*jump)();
  };
  static constexpr Notice notices[] = {
      {ConfigType::book_open_stage, LanguageID::MSG_UNLOCK_BOOK_INFO, &LobbyUI::GotoBook},
      {ConfigType::rune_open_stage, LanguageID::MSG_UNLOCK_RUNE_INFO, &LobbyUI::GotoRune},
      {ConfigType::synergy_open_stage, LanguageID::MSG_UNLOCK_SYNERGY_INFO, &LobbyUI::GotoSynergy},
      // The lobby has no page of its own for the bandit raids: the notice only informs.
      {ConfigType::bandit_open_stage, LanguageID::MSG_UNLOCK_BANDIT_INFO, nullptr},
  };
  for (const Notice& notice : notices) {
    // Features open above their configured stage, so the moment of unlocking is the step away from
    // it: with 30 configured, the notice appears on moving from 30 to 31.
    if (GetIntConfig(notice.openStage) != _prevStage) continue;
    std::function<void()> onConfirm;
    if (notice.jump) {
      // The lobby is looked up when the player confirms, not when the notice is built, since it
      // may be gone by then. Only the member pointer is captured.
      onConfirm = [jump = notice.jump] {
        if (LobbyUI* lobby = LobbyUI::Instance()) (lobby->*jump)();
      };
    }
    PopupOpener::ShowNotice(LanguageManager::Text(notice.text), LanguageManager::Text(LanguageID::COMMON_CONFIRM),
                            std::move(onConfirm));
    return;
  }
}

void DataManager::CheckRequestRanking(float _rate) {
  // Also refuses a rate that is not a number.
  if (!userData || !(_rate > 0 && _rate < 1)) return;
  // A smaller rate gives a higher score, cut down to hundredths: stage 41 with a rate of 0.25
  // gives 41.75.
  float score = static_cast<float>(userData->stage) + std::floor((1.0f - _rate) * 100.0f) / 100.0f;
  // Only a new best is stored and posted, so repeated attempts with equal or worse results send
  // nothing.
  if (score > userData->bestScore) {
    userData->bestScore = score;
    PostRanking(userData->bestScore, RankInfo{userData->level, userData->bestScore});
  }
}

void DataManager::AddTryMissionCount() {
  if (!userData) return;
  // The counter stops at its limit, since adding to the largest signed value would be undefined.
  if (userData->accMissionCount < std::numeric_limits<int64_t>::max()) userData->accMissionCount += 1;
  // The mission report takes 32 bits while the counter has 64, so a count of 3,000,000,000 is
  // reported as 2,147,483,647.
  int32_t total = static_cast<int32_t>(
      std::clamp<int64_t>(userData->accMissionCount, 0, std::numeric_limits<int32_t>::max()));
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->ReportReachMission(GuideMissionType::TRY_MISSION, total);
  }
}

// List order decides which unfinished mission is current. The pointer leads into the player's own
// list, so writes through it change the stored record; null means that none is left.
MissionData* DataManager::GetMissionData() {
  std::vector<MissionData>* list = Mission();
  if (!list) return nullptr;
  for (MissionData& data : *list) {
    if (data.progress < NumberUtil::MISSION_MAX_STAGE) return &data;
  }
  return nullptr;
}

int32_t DataManager::GetMissionStage() {
  const MissionData* data = GetMissionData();
  // Stage 1 stands in both when there is no mission list and when every mission is finished.
  return data ? data->stageId : 1;
}

bool DataManager::IsGuideMission(GuideMissionType type, bool isGuideCheck) {
  UserData* user = User();
  if (!user || !user->guideMission) return false;
  const GuideMissionData& mission = *user->guideMission;
  // A mission that is done, or whose r is set, matches no type, even if it is still the current
  // one.
  if (mission.IsDone() || mission.r) return false;
  // This narrows the answer to the time the in-game guide is showing; callers that pass false skip
  // the test.
  if (isGuideCheck && !InGameUI::IsGuiding()) return false;
  return mission.MetaData() && mission.MetaData()->type == type;
}

// Each call adds a full frame's time, so it has to run exactly once per frame: a second call would
// count play time double.
void DataManager::CheckTimeEvent() {
  const engine::Engine* engine = GetEngine();
  if (!timeData || !engine) return;
  // The scaled frame time: the battle speed is the engine's time scale.
  timeData->timeEvent += engine->GetClock().DeltaTime();
}

bool DataManager::CanGetTimeEventReward() {
  const TimeData* time = Time();
  if (!time) return false;
  for (const TimeEventData& event : time->listTimeEvent) {
    // Each reward has its own threshold against the one shared counter: at 650 seconds, an
    // unclaimed event set at 600 is ready and one set at 1200 is not.
    if (!event.rewarded && event.MetaData() && time->timeEvent >= event.MetaData()->second) return true;
  }
  return false;
}

bool DataManager::CheckUserProgress() {
  const UserData* user = User();
  // An account without a creation time is turned down quietly; one with an unreadable time is
  // turned down with a warning.
  if (!user || !user->createdTime) return false;
  std::optional<base::DateTime> created = base::DateTime::Parse(*user->createdTime);
  if (!created) {
    base::Log::Warning("DataManager: the account's creation time \"" + *user->createdTime + "\" is no date");
    return false;
  }
  // Only accounts created strictly after this fixed moment pass, which keeps older ones out of the
  // progress reports.
  return *created > base::DateTime(2021, 10, 13, 0, 0, 0);
}

void DataManager::ReportQuilEvent() {
  if (!CheckUserProgress()) return;
  // Maps guide mission ids to milestone numbers. Only exact ids report: mission 10046 sends step
  // 4, and 10047 sends nothing.
  static constexpr std::pair<int32_t, int32_t> steps[] = {
      {10007, 1}, {10015, 2}, {10028, 3},  {10046, 4},  {10069, 5},  {10088, 6},
      {10101, 7}, {10117, 8}, {10128, 9}, {10146, 10}, {10158, 11}, {10219, 12},
  };
  // Needs no null test because CheckUserProgress has already returned false for a missing player.
  const UserData* user = User();
  if (!user->guideMission) return;
  for (const auto& [id, step] : steps) {
    if (id == user->guideMission->id) {
      QuilEvent::ReportProgress(step);
      return;
    }
  }
}

// Like the two readers below, it answers false before the manager exists, so it can be called at
// any time.
bool DataManager::Auto() {
  const DataManager* manager = Instance();
  return manager && manager->isAutoPlay;
}

bool DataManager::IsContinueBoss() {
  const DataManager* manager = Instance();
  return manager && manager->isContinueBoss;
}

bool DataManager::IsContinueMission() {
  const DataManager* manager = Instance();
  return manager && manager->isContinueMission;
}

// Saves the setting with the change, so the stored preference and the flag stay in step.
void DataManager::SetAutoPlay(bool _isAuto) {
  isAutoPlay = _isAuto;
  Preference::SavePreference(Pref::AUTO_PLAY, isAutoPlay);
}

void DataManager::SetContinueBossToggle() {
  // Flips before saving, so the stored value is the new one. Two calls in a row restore the old
  // setting.
  isContinueBoss = !isContinueBoss;
  Preference::SavePreference(Pref::CONTINUE_BOSS, isContinueBoss);
}

void DataManager::SetContinueMissionToggle() {
  isContinueMission = !isContinueMission;
  Preference::SavePreference(Pref::CONTINUE_MISSION, isContinueMission);
}
