/*
 * Installs the parsed spec tables and answers lookups from them. Data moves in one direction: Load
 * parses the text, SetServerSpecData takes the tables over, and BuildIndexes then maps keys to
 * rows. The indexes hold plain pointers into the vectors of specData, so those vectors must not
 * change without a rebuild. Exact keys are answered by an index, while ranges are found by
 * scanning rows in file order.
 */
#include "data/SpecDataManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/Log.h"

namespace {

// Not owned: SetInstance stores the pointer and the destructor clears it, so whoever made the
// manager still has to destroy it.
SpecDataManager* registered = nullptr;

// Packs both numbers into one key, rarity in the upper 32 bits and grade in the lower: rarity 2
// and grade 3 give 2 * 2^32 + 3 = 8589934595. The unsigned cast matters for a negative grade,
// whose sign bits would otherwise overwrite the rarity.
int64_t RarityGradeKey(int32_t rarity, int32_t grade) {
  return (static_cast<int64_t>(rarity) << 32) | static_cast<uint32_t>(grade);
}

auto ById = [](const auto& row) { return row.id; };

}  // namespace

SpecDataManager::SpecDataManager() = default;

SpecDataManager::~SpecDataManager() {
  // Destroying some other manager must not drop the registered one, hence the comparison.
  if (registered == this) registered = nullptr;
}

SpecDataManager* SpecDataManager::Instance() {
  return registered ? registered : SceneSingleton<SpecDataManager>::Instance();
}

void SpecDataManager::SetInstance(SpecDataManager* instance) { registered = instance; }

const SpecDataManager& SpecDataManager::Current() {
  // One shared fallback that is never registered, so callers can look things up without a null
  // check and simply get misses.
  static const SpecDataManager empty;
  const SpecDataManager* spec = Instance();
  return spec ? *spec : empty;
}

bool SpecDataManager::Load(std::string_view text) {
  // Parsing fills a local, so a failure halfway through never touches the installed tables or
  // their indexes.
  ServerSpecData data;
  std::string error;
  if (!ServerSpecData::Parse(text, data, error)) {
    base::Log::Error("Spec load failed: " + error);
    return false;
  }
  SetServerSpecData(std::move(data));
  return true;
}

void SpecDataManager::SetServerSpecData(ServerSpecData data) {
  // The move discards the old rows, which leaves every index pointing at freed memory until
  // BuildIndexes has run. Nothing may look up a row between these two steps.
  specData = std::move(data);
  BuildIndexes();
  isLoaded = true;
}

// Each Build clears its index first, so this can run again for a later spec. When a key occurs
// twice, a SpecIndex keeps the first row and a SpecMultiIndex keeps both.
void SpecDataManager::BuildIndexes() {
  const ServerSpecData& d = specData;
  heroById.Build(d.Hero, ById);
  heroStarByStar.Build(d.HeroStar, [](const HeroStarMetaData& r) { return r.star; });
  stageByStage.Build(d.Stage, [](const StageMetaData& r) { return r.stage_id; });
  equipById.Build(d.Equipment, ById);
  bossById.Build(d.Boss, ById);
  trainingById.Build(d.Training, ById);
  monsterPoolById.Build(d.MonsterPool, ById);
  languageById.Build(d.Language, ById);
  guideMissionById.Build(d.GuideMission, ById);
  // A second index over the same table. Missions may share a state, and then the first one in the
  // file answers for it.
  guideMissionByState.Build(d.GuideMission,
                            [](const GuideMissionMetaData& r) { return static_cast<int32_t>(r.state); });
  questById.Build(d.Quest, ById);
  achievementById.Build(d.Achievement, ById);
  heroLevelUpByLv.Build(d.HeroLevelUp, [](const HeroLevelUpMetaData& r) { return r.lv; });
  chestById.Build(d.Chest, ById);
  guideChestById.Build(d.GuideChest, ById);
  skillById.Build(d.Skill, ById);
  ownById.Build(d.Own, ById);
  levelExpByLv.Build(d.LevelExp, [](const LevelExpMetaData& r) { return r.lv; });
  missionsByStage.Build(d.Mission, [](const MissionMetaData& r) { return r.stage_id; });
  equipChestLvsByType.Build(d.EquipmentChestLv,
                            [](const EquipChestLvMetaData& r) { return static_cast<int32_t>(r.type); });
  classUpByLevel.Build(d.ClassUp, [](const ClassUpMetaData& r) { return r.class_level; });
  packageByPid.Build(d.Package, [](const PackageMetaData& r) { return r.pid; });
  dungeonsByType.Build(d.Dungeon, [](const DungeonMetaData& r) { return static_cast<int32_t>(r.type); });
  bookById.Build(d.Book, ById);
  runeById.Build(d.Rune, ById);
  runeCostsByRune.Build(d.RuneCost, [](const RuneCostMetaData& r) { return r.rune_id; });
  timeEventById.Build(d.TimeEvent, ById);
  setBonusById.Build(d.SetBonus, ById);
  setBonusByRarityGrade.Build(d.SetBonus,
                              [](const SetBonusMetaData& r) { return RarityGradeKey(r.rarity, r.grade); });
  honorById.Build(d.Honor, ById);
  banditByWave.Build(d.Bandit, [](const BanditMetaData& r) { return r.wave; });
  mileageShopById.Build(d.MileageShop, ById);
  packAttainmentById.Build(d.PackageAttainment, ById);
  passEventById.Build(d.PassEvent, ById);
  passRewardById.Build(d.PassReward, ById);
}

const LevelExpMetaData* SpecDataManager::GetLevelExpMetaDataForExp(const base::Decimal& exp) const {
  const base::Decimal e = exp.IsNegative() ? base::Decimal() : exp;
  for (const LevelExpMetaData& row : specData.LevelExp) {
    // The upper bound is exclusive: with ranges 0 to 100 and 100 to 250, an amount of 100 fails
    // the first row and matches the second. An amount past the last range, or in a gap, gives
    // nullptr.
    if (row.last <= e && e < row.exp) return &row;
  }
  return nullptr;
}

std::vector<const MissionMetaData*> SpecDataManager::GetMissionMetaData(int32_t stageID) const {
  // The list is copied out of the index, but its pointers still refer to rows of the installed
  // spec.
  return missionsByStage.Find(stageID);
}

const HeroChestLvMetaData* SpecDataManager::GetHeroChestLvMetaData(int64_t exp) const {
  for (const HeroChestLvMetaData& row : specData.HeroChestLv) {
    // Unlike the level lookup by experience, a negative `exp` is not raised to 0 here, so it
    // matches only a row whose `last` reaches that low.
    if (row.last <= exp && exp < row.exp) return &row;
  }
  return nullptr;
}

const EquipChestLvMetaData* SpecDataManager::GetEquipChestLvMetaData(eEquipType type, int64_t exp) const {
  // Only rows of this type are tried, so the ranges of different types may overlap.
  for (const EquipChestLvMetaData* row : equipChestLvsByType.Find(static_cast<int32_t>(type))) {
    if (row->last <= exp && exp < row->exp) return row;
  }
  return nullptr;
}

std::vector<const DungeonMetaData*> SpecDataManager::GetDungeonMetaDataList(eDungeonType type) const {
  return dungeonsByType.Find(static_cast<int32_t>(type));
}

const GuideMissionMetaData* SpecDataManager::GetGuideMissionStateData(eGuideMissionState state) const {
  return guideMissionByState.Find(static_cast<int32_t>(state));
}

const RuneCostMetaData* SpecDataManager::GetRuneCostMetaData(int32_t runeID, int32_t lv) const {
  for (const RuneCostMetaData* row : runeCostsByRune.Find(runeID)) {
    // Here the lower bound is exclusive and the upper inclusive: with rows 0 to 10 and 10 to 20,
    // level 10 takes the first and level 11 the second. Level 0 would fail 0 < 0, so it is matched
    // on lv_min alone.
    if (lv == 0 ? row->lv_min == 0 : (row->lv_min < lv && lv <= row->lv_max)) return row;
  }
  return nullptr;
}

int32_t SpecDataManager::GetMaxLevelRuneCost(int32_t runeID) const {
  const auto& rows = runeCostsByRune.Find(runeID);
  // Calling front() on an empty list is undefined, so a rune without rows has to leave here.
  if (rows.empty()) return 0;
  int32_t top = rows.front()->lv_max;
  for (const RuneCostMetaData* row : rows) top = std::max(top, row->lv_max);
  return top;
}

const SetBonusMetaData* SpecDataManager::GetSetBonusMetaData(int32_t rarity, int32_t grade) const {
  return setBonusByRarityGrade.Find(RarityGradeKey(rarity, grade));
}
