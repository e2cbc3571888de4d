/*
 * Tracks a guide mission's counter against the goal in its spec row. The row is found by id and
 * its type decides where InitData takes the counter from: summon totals, stage, level, training or
 * dungeon progress held by DataManager. The row pointer is not saved, so after a read
 * UpdateSpecData has to come first and UpdateData second.
 */
#include "data/records/GuideMissionData.h"

#include <cstdint>
#include <vector>

#include "data/DataManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/TrainingMetaData.h"

GuideMissionData::GuideMissionData(int32_t _id) : id(_id) {
  // The row must be linked before InitData, which chooses the counter's source by the row's type.
  UpdateSpecData();
  if (metaData) InitData();
}

GuideMissionData::GuideMissionData(const GuideMissionMetaData* row) {
  // A null row leaves an empty mission: id 0, counter 0 and no link.
  if (!row) return;
  id = row->id;
  metaData = row;
  InitData();
}

void GuideMissionData::UpdateSpecData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  metaData = spec ? spec->GetGuideMissionMetaData(id) : nullptr;
}

bool GuideMissionData::IsCheckMetaData() const {
  // Asks the manager afresh instead of testing the stored pointer, so it also answers for a
  // mission that was read but not yet linked.
  const SpecDataManager* spec = SpecDataManager::Instance();
  return spec && spec->GetGuideMissionMetaData(id) != nullptr;
}

void GuideMissionData::UpdateData() {
  if (metaData) InitData();
}

namespace {

// Keeps the low 32 bits of a 64-bit total, so 4294967301 becomes 5.
int32_t Low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// The dungeon levels cleared before `next`, the next one to clear (held at the lowest value).
int32_t ClearedLevels(int32_t next) { return next > INT32_MIN ? next - 1 : next; }

// The level of the training record with this id (0 without one).
int32_t TrainingLevelById(int32_t trainingId) {
  // A missing list and an unknown id both read as level 0; if an id occurs twice, the first record
  // counts.
  const std::vector<TrainingData>* list = DataManager::TrainingList();
  if (!list) return 0;
  for (const TrainingData& t : *list) {
    if (t.id == trainingId) return t.lv;
  }
  return 0;
}

}  // namespace

// Reaching missions take their counter from the player's present state; counting missions keep
// theirs.
void GuideMissionData::InitData() {
  if (!metaData) return;
  const UserData* u = DataManager::User();
  // With no user record the counter stays as it is, so a saved count is not lost.
  if (!u) return;
  using T = GuideMissionType;
  switch (metaData->type) {
    case T::ACTIVATE_BOOST: c = DataManager::GetFirstBoostCount(); break;
    case T::REACH_TRAINING_GOLD_ATTACK: c = TrainingLevelById(40007); break;
    case T::REACH_TRAINING_GOLD_HEALTH: c = TrainingLevelById(40008); break;
    case T::REACH_TRAINING_GOLD_CRIT_DMG: c = TrainingLevelById(40009); break;
    case T::GET_HERO: c = Low32(u->accHeroSummon); break;
    case T::GET_WEAPON: c = Low32(u->accWeaponSummon); break;
    case T::GET_RING: c = Low32(u->accRingSummon); break;
    case T::MISSION_CLEAR: c = Low32(u->accMissionClear); break;
    case T::CLEAR_STAGE_UPTO: c = u->stage; break;
    case T::REACH_TRAINING_STAT_TOTAL: c = Low32(DataManager::GetMasteryTotalCount()); break;
    case T::REACH_LEVEL_UPTO: c = u->level; break;
    case T::REACH_TRAINING_STAT_ATK:
    case T::REACH_TRAINING_STAT_HP:
    case T::REACH_TRAINING_STAT_HP_REGEN:
    case T::REACH_TRAINING_STAT_CRI_RATE:
    case T::REACH_TRAINING_STAT_CRI_DMG:
    case T::REACH_TRAINING_STAT_GOLD_EARN:
      // 10029..10034 read the stats 40001..40006.
      c = DataManager::GetMasteryLevel(static_cast<eTrainingType>(static_cast<int32_t>(metaData->type) - 10029 + 40001));
      break;
    case T::REACH_PASS_PROMOTION: c = u->classLevel; break;
    // The user record holds the next level to clear, so a stored 5 counts as 4 cleared.
    case T::CLEAR_DUNGEON_LV_GOLD: c = ClearedLevels(u->dungeonGoldClear); break;
    case T::CLEAR_DUNGEON_LV_EXP: c = ClearedLevels(u->dungeonExpClear); break;
    case T::CLEAR_DUNGEON_LV_ORE: c = ClearedLevels(u->dungeonOreClear); break;
    case T::REACH_UP_SKILL: c = DataManager::GetHeroTrainingCount(); break;
    case T::REACH_PROMOTE_HERO: c = DataManager::GetHeroEvolutionCount(); break;
    case T::TRY_MISSION: c = Low32(u->accMissionCount); break;
    // Types not listed are counting missions; their saved counter must survive a re-seed.
    default: break;
  }
}

int32_t GuideMissionData::Max() const { return metaData ? metaData->value : 0; }

// Reaching the goal exactly is enough; a mission without a row is never done, though Max reads 0
// for it.
bool GuideMissionData::IsDone() const { return metaData && c >= metaData->value; }

const base::FieldTable<GuideMissionData>& GuideMissionData::JsonFields() {
  static const auto table = base::FieldTable<GuideMissionData>()
                                .Add("id", &GuideMissionData::id)
                                .Add("c", &GuideMissionData::c)
                                .Add("r", &GuideMissionData::r);
  return table;
}
