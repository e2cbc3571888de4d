// The data manager's part of the guide-mission chain.
#include <algorithm>

#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/GuideMissionMetaData.h"

// Moves the player on by raising the mission id one at a time, passing over ids that
// IsCheckMetaData turns down, and stops at the highest id in the table.
void DataManager::NextGuideMissionData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  if (!userData || !userData->guideMission || !spec || spec->GuideMission().empty()) return;
  int32_t top = spec->GuideMission().front().id;
  for (const GuideMissionMetaData& row : spec->GuideMission()) top = std::max(top, row.id);
  do {
    // Without this bound, a run of rejected ids at the end would never finish.
    if (userData->guideMission->id >= top) return;
    userData->guideMission = GuideMissionData(userData->guideMission->id + 1);
  } while (!userData->guideMission->IsCheckMetaData());
}
