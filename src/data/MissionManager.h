#pragma once
// Counts the actions of the guide-mission chain into the player's current guide mission, points
// the player at what that mission wants, and moves the chain on after a claim. The chain's state
// is the guide-mission record of the account; the manager keeps only the guide's pointer.
#include <cstdint>

#include "base/Event.h"
#include "data/GuideMissionType.h"
#include "data/SceneSingleton.h"

class MissionManager : public SceneSingleton<MissionManager> {
  ENGINE_COMPONENT_NO_COPY(MissionManager)

 public:
  MissionManager() = default;

  // Adds `count` to the current mission when it is of `type` (no upper limit).
  void ReportMission(GuideMissionType type, int32_t count);
  // Sets the current mission's counter to `value` when it is of `type` (it may go down).
  void ReportReachMission(GuideMissionType type, int32_t value);
  // Highlights the lobby tab or HUD control the current mission wants.
  void ShowMissionGuide();
  // Moves to the next mission of the chain (stays on the last one), then refreshes the HUD.
  void ChangeToNextMission();
  // True without a current mission, else when the chain has reached the first mission of `type`.
  bool CanUseContents(GuideMissionType type) const;

  // Raised after every report that is not ignored.
  base::Event<> OnMissionUpdated;
  // The type the guide points at; cleared when the current mission becomes done.
  GuideMissionType CurGuideMission = GuideMissionType::NONE;

 private:
  void Report(GuideMissionType type, int32_t amount, bool isReach);
};
