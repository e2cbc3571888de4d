/*
 * Holds the whole spec in memory, one vector per table, and declares the parser that fills it.
 * Parse matches each table by name, empties its vector when the array opens, and appends one row
 * per object. The same object can therefore be parsed into again, but pointers and references to
 * its rows do not survive that. A table may be empty; it only has to be there.
 */
#pragma once
// The parsed spec file: forty tables of rows, each in file order.
#include <string>
#include <string_view>
#include <vector>

#include "data/spec/AchievementMetaData.h"
#include "data/spec/AttendanceData.h"
#include "data/spec/AwakenMetaData.h"
#include "data/spec/BanditMetaData.h"
#include "data/spec/BookMetaData.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/ChestMetaData.h"
#include "data/spec/ClassUpMetaData.h"
#include "data/spec/DungeonMetaData.h"
#include "data/spec/EquipChestLvMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/GuideChestMetaData.h"
#include "data/spec/GuideMissionMetaData.h"
#include "data/spec/HeroChestLvMetaData.h"
#include "data/spec/HeroLevelUpMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/HeroStarMetaData.h"
#include "data/spec/HonorMetaData.h"
#include "data/spec/IntroStageMetaData.h"
#include "data/spec/LanguageMetaData.h"
#include "data/spec/LevelExpMetaData.h"
#include "data/spec/MileageShopMetaData.h"
#include "data/spec/MissionMetaData.h"
#include "data/spec/MonsterPoolMetaData.h"
#include "data/spec/OwnMetaData.h"
#include "data/spec/PackAttainmentMetaData.h"
#include "data/spec/PackageMetaData.h"
#include "data/spec/PassEventMetaData.h"
#include "data/spec/PassRewardMetaData.h"
#include "data/spec/QuestMetaData.h"
#include "data/spec/RuneCostMetaData.h"
#include "data/spec/RuneMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "data/spec/ShopMetaData.h"
#include "data/spec/SkillMetaData.h"
#include "data/spec/StageMetaData.h"
#include "data/spec/TimeEventMetaData.h"
#include "data/spec/TrainingMetaData.h"
#include "data/spec/VideoUrlMetaData.h"

// Each vector owns its rows. A new table needs a vector here, an Add in the SpecReader constructor
// under its name in the file, and a matching kTableCount.
class ServerSpecData {
 public:
  // The row number in a parse error is the zero-based index into the table's vector.
  std::vector<HeroMetaData> Hero;
  std::vector<HeroStarMetaData> HeroStar;
  std::vector<StageMetaData> Stage;
  std::vector<BossMetaData> Boss;
  std::vector<TrainingMetaData> Training;
  // The file's name for this table is Equipment, while its row type is EquipMetaData.
  std::vector<EquipMetaData> Equipment;
  std::vector<LanguageMetaData> Language;
  std::vector<LevelExpMetaData> LevelExp;
  std::vector<MonsterPoolMetaData> MonsterPool;
  // Shares its row type with Attendance; only the table name tells the two apart when reading.
  std::vector<AttendanceData> SevenDayEvent;
  std::vector<AttendanceData> Attendance;
  std::vector<GuideMissionMetaData> GuideMission;
  std::vector<QuestMetaData> Quest;
  std::vector<AchievementMetaData> Achievement;
  std::vector<HeroLevelUpMetaData> HeroLevelUp;
  std::vector<ChestMetaData> Chest;
  std::vector<GuideChestMetaData> GuideChest;
  std::vector<SkillMetaData> Skill;
  std::vector<OwnMetaData> Own;
  std::vector<MissionMetaData> Mission;
  std::vector<ShopMetaData> Shop;
  std::vector<HeroChestLvMetaData> HeroChestLv;
  // Read from the table EquipmentChestLv into rows of type EquipChestLvMetaData.
  std::vector<EquipChestLvMetaData> EquipmentChestLv;
  std::vector<ClassUpMetaData> ClassUp;
  std::vector<PackageMetaData> Package;
  std::vector<DungeonMetaData> Dungeon;
  std::vector<RuneMetaData> Rune;
  // A row covers levels above lv_min up to and including lv_max; with 10 and 20 that is 11 to 20.
  std::vector<RuneCostMetaData> RuneCost;
  std::vector<BookMetaData> Book;
  std::vector<TimeEventMetaData> TimeEvent;
  std::vector<IntroStageMetaData> IntroStage;
  std::vector<AwakenMetaData> Awaken;
  std::vector<SetBonusMetaData> SetBonus;
  std::vector<HonorMetaData> Honor;
  std::vector<BanditMetaData> Bandit;
  std::vector<MileageShopMetaData> MileageShop;
  // Table name and row type differ: PackageAttainment in the file, PackAttainmentMetaData in code.
  std::vector<PackAttainmentMetaData> PackageAttainment;
  std::vector<VideoUrlMetaData> VideoUrl;
  // Its rows carry a set_id, as do those of PassReward.
  std::vector<PassEventMetaData> PassEvent;
  std::vector<PassRewardMetaData> PassReward;

  // Number of tables the file holds.
  static constexpr int kTableCount = 40;

  // Reads a spec text. Every table must be present as an array of row objects, and every value
  // must have its field's type. On failure returns false and describes the first fault in
  // `error` (the table, the row index and the key); `out` is then unspecified.
  static bool Parse(std::string_view text, ServerSpecData& out, std::string& error);
};
