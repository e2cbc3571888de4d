/*
 * Picks the row of the next step from the stage's linked rows and reads enemy values and rewards
 * from it. The pick is made anew on each call, so a change of progress takes effect at once, while
 * a change of stageId needs UpdateSpecData first. Without a matching row the getters return 0 or a
 * default Decimal.
 */
#include "data/records/MissionData.h"

#include <algorithm>

#include "data/SpecDataManager.h"

MissionData::MissionData(int32_t _stageId) : stageId(_stageId) { UpdateSpecData(); }

void MissionData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetMissionMetaData(stageId) : std::vector<const MissionMetaData*>{};
}

const MissionMetaData* MissionData::GetMetaData() const {
  // Progress 0 gives step 1, 9 gives 10, and 10 stays at 10 through the cap. The 64-bit sum keeps
  // the + 1 from overflowing.
  const int64_t step = std::min<int64_t>(MISSION_MAX_STAGE, int64_t{progress} + 1);
  for (const MissionMetaData* row : metaData) {
    if (row->progress_id == step) return row;
  }
  return nullptr;
}

base::Decimal MissionData::EnemyHp() const {
  const MissionMetaData* row = GetMetaData();
  return row ? row->hp : base::Decimal();
}

base::Decimal MissionData::BossHp() const {
  const MissionMetaData* row = GetMetaData();
  return row ? row->boss_hp : base::Decimal();
}

base::Decimal MissionData::BossAtk() const {
  const MissionMetaData* row = GetMetaData();
  return row ? row->boss_atk : base::Decimal();
}

int64_t MissionData::JewelReward() const {
  const MissionMetaData* row = GetMetaData();
  return row ? row->rwd_jewel : 0;
}

int64_t MissionData::StoneReward() const {
  const MissionMetaData* row = GetMetaData();
  return row ? int64_t{row->rwd_stone} : 0;
}

const base::FieldTable<MissionData>& MissionData::JsonFields() {
  static const auto table = base::FieldTable<MissionData>()
                                .Add("stageId", &MissionData::stageId)
                                .Add("progress", &MissionData::progress);
  return table;
}
