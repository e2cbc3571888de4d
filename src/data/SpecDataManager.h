#pragma once
// Holds the game's design tables (the spec file) for the whole run and answers every lookup.
//
// Lookups return the first matching row in file order, or nullptr (list lookups: every match in
// file order, or an empty list). Tables and rows stay valid until the next spec is installed.
// Before a spec is installed every table is empty and every lookup misses.
//
// In the game the manager is a scene singleton under the keep-alive root. A manager made outside
// a scene (tests, tools) is made the instance through SetInstance(), which wins over the scene's.
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Decimal.h"
#include "data/SceneSingleton.h"
#include "data/SpecIndex.h"
#include "data/SpecMultiIndex.h"
#include "data/spec/ServerSpecData.h"

class SpecDataManager : public SceneSingleton<SpecDataManager> {
  ENGINE_COMPONENT_NO_COPY(SpecDataManager)

 public:
  SpecDataManager();
  ~SpecDataManager() override;
  SpecDataManager(const SpecDataManager&) = delete;
  SpecDataManager& operator=(const SpecDataManager&) = delete;

  // The instance set through SetInstance, else the scene's registered one, else nullptr. A
  // manager unregisters itself when it is destroyed.
  static SpecDataManager* Instance();
  static void SetInstance(SpecDataManager* instance);
  // The registered manager, or an empty one (every lookup misses) without one.
  static const SpecDataManager& Current();

  // Parses a spec text and installs it. A text that is not valid JSON, lacks a table or holds a
  // value of the wrong type logs one error line naming the table, row and key, returns false and
  // leaves the manager as it was.
  bool Load(std::string_view text);
  // Installs a parsed spec (replacing any earlier one) and marks the manager loaded.
  void SetServerSpecData(ServerSpecData data);
  // True once a spec has been installed; never goes back to false.
  bool IsDataLoaded() const { return isLoaded; }
  void InitData() {}

  // Version of the spec in use (from the version reply); 0 until set.
  int32_t SpecVersion() const { return specVersion; }
  void SetSpecVersion(int32_t version) { specVersion = version; }

  // ---- whole tables, in file order --------------------------------------------------------------
  const std::vector<HeroMetaData>& Hero() const { return specData.Hero; }
  const std::vector<HeroStarMetaData>& HeroStar() const { return specData.HeroStar; }
  const std::vector<StageMetaData>& Stage() const { return specData.Stage; }
  const std::vector<BossMetaData>& Boss() const { return specData.Boss; }
  const std::vector<TrainingMetaData>& Training() const { return specData.Training; }
  const std::vector<EquipMetaData>& Equip() const { return specData.Equipment; }
  const std::vector<LanguageMetaData>& Language() const { return specData.Language; }
  const std::vector<LevelExpMetaData>& LevelExp() const { return specData.LevelExp; }
  const std::vector<MonsterPoolMetaData>& MonsterPool() const { return specData.MonsterPool; }
  const std::vector<GuideMissionMetaData>& GuideMission() const { return specData.GuideMission; }
  const std::vector<AttendanceData>& SevenDayEvent() const { return specData.SevenDayEvent; }
  const std::vector<AttendanceData>& Attendance() const { return specData.Attendance; }
  const std::vector<QuestMetaData>& Quest() const { return specData.Quest; }
  const std::vector<AchievementMetaData>& Achievement() const { return specData.Achievement; }
  const std::vector<HeroLevelUpMetaData>& HeroLevelExp() const { return specData.HeroLevelUp; }
  const std::vector<ChestMetaData>& Chest() const { return specData.Chest; }
  const std::vector<GuideChestMetaData>& GuideChest() const { return specData.GuideChest; }
  const std::vector<SkillMetaData>& Skill() const { return specData.Skill; }
  const std::vector<OwnMetaData>& Own() const { return specData.Own; }
  const std::vector<MissionMetaData>& Mission() const { return specData.Mission; }
  const std::vector<ShopMetaData>& Shop() const { return specData.Shop; }
  const std::vector<HeroChestLvMetaData>& HeroChestLv() const { return specData.HeroChestLv; }
  const std::vector<EquipChestLvMetaData>& EquipmentChestLv() const { return specData.EquipmentChestLv; }
  const std::vector<ClassUpMetaData>& ClassUp() const { return specData.ClassUp; }
  const std::vector<PackageMetaData>& Package() const { return specData.Package; }
  const std::vector<DungeonMetaData>& Dungeon() const { return specData.Dungeon; }
  const std::vector<RuneMetaData>& Rune() const { return specData.Rune; }
  const std::vector<RuneCostMetaData>& RuneCost() const { return specData.RuneCost; }
  const std::vector<BookMetaData>& Book() const { return specData.Book; }
  const std::vector<TimeEventMetaData>& TimeEvent() const { return specData.TimeEvent; }
  const std::vector<IntroStageMetaData>& IntroStage() const { return specData.IntroStage; }
  const std::vector<AwakenMetaData>& Awaken() const { return specData.Awaken; }
  const std::vector<SetBonusMetaData>& SetBonus() const { return specData.SetBonus; }
  const std::vector<HonorMetaData>& Honor() const { return specData.Honor; }
  const std::vector<BanditMetaData>& Bandit() const { return specData.Bandit; }
  const std::vector<MileageShopMetaData>& MileageShop() const { return specData.MileageShop; }
  const std::vector<PackAttainmentMetaData>& PackageAttainment() const { return specData.PackageAttainment; }
  const std::vector<VideoUrlMetaData>& VideoUrl() const { return specData.VideoUrl; }
  const std::vector<PassEventMetaData>& PassEvent() const { return specData.PassEvent; }
  const std::vector<PassRewardMetaData>& PassReward() const { return specData.PassReward; }

  // ---- lookups by key ---------------------------------------------------------------------------
  const HeroMetaData* GetHeroMetaData(int32_t id) const { return heroById.Find(id); }
  const HeroStarMetaData* GetHeroStarMetaData(int32_t star) const { return heroStarByStar.Find(star); }
  const StageMetaData* GetStageMetaData(int32_t stage) const { return stageByStage.Find(stage); }
  const EquipMetaData* GetEquipMetaData(int32_t id) const { return equipById.Find(id); }
  const BossMetaData* GetBossMetaData(int32_t id) const { return bossById.Find(id); }
  const TrainingMetaData* GetTrainingMetaData(int32_t id) const { return trainingById.Find(id); }
  const MonsterPoolMetaData* GetMonsterPoolMetaData(int32_t id) const { return monsterPoolById.Find(id); }
  const LanguageMetaData* GetLanguageData(int32_t id) const { return languageById.Find(id); }
  const GuideMissionMetaData* GetGuideMissionMetaData(int32_t id) const { return guideMissionById.Find(id); }
  const QuestMetaData* GetQuestMetaData(int32_t id) const { return questById.Find(id); }
  const AchievementMetaData* GetAchievementMetaData(int32_t id) const { return achievementById.Find(id); }
  const HeroLevelUpMetaData* GetHeroLevelUpMetaData(int32_t lv) const { return heroLevelUpByLv.Find(lv); }
  const ChestMetaData* GetChestMetaData(int32_t id) const { return chestById.Find(id); }
  const GuideChestMetaData* GetGuideChestMetaData(int32_t id) const { return guideChestById.Find(id); }
  const SkillMetaData* GetSkillMetaData(int32_t id) const { return skillById.Find(id); }
  const OwnMetaData* GetOwnMetaData(int32_t id) const { return ownById.Find(id); }
  const LevelExpMetaData* GetLevelExpMetaData(int32_t level) const { return levelExpByLv.Find(level); }
  // The level whose range last <= e < exp holds e = max(exp, 0).
  const LevelExpMetaData* GetLevelExpMetaDataForExp(const base::Decimal& exp) const;
  // Every step of a mission stage, in file order.
  std::vector<const MissionMetaData*> GetMissionMetaData(int32_t stageID) const;
  // The summon level whose range last <= exp < exp column holds the count.
  const HeroChestLvMetaData* GetHeroChestLvMetaData(int64_t exp) const;
  const EquipChestLvMetaData* GetEquipChestLvMetaData(eEquipType type, int64_t exp) const;
  const ClassUpMetaData* GetClassUpMetaData(int32_t classLevel) const { return classUpByLevel.Find(classLevel); }
  const PackageMetaData* GetPackageMetaData(int32_t pid) const { return packageByPid.Find(pid); }
  std::vector<const DungeonMetaData*> GetDungeonMetaDataList(eDungeonType type) const;
  const GuideMissionMetaData* GetGuideMissionStateData(eGuideMissionState state) const;
  const BookMetaData* GetBookMetaData(int32_t id) const { return bookById.Find(id); }
  const RuneMetaData* GetRuneMetaData(int32_t id) const { return runeById.Find(id); }
  // Level 0 matches the rune's first row with lv_min 0; a level L > 0 the row with lv_min < L <= lv_max.
  const RuneCostMetaData* GetRuneCostMetaData(int32_t runeID, int32_t lv) const;
  // The largest lv_max of the rune's cost rows; 0 when the rune has none.
  int32_t GetMaxLevelRuneCost(int32_t runeID) const;
  const TimeEventMetaData* GetTimeEventMetaData(int32_t id) const { return timeEventById.Find(id); }
  const SetBonusMetaData* GetSetBonusMetaData(int32_t id) const { return setBonusById.Find(id); }
  const SetBonusMetaData* GetSetBonusMetaData(int32_t rarity, int32_t grade) const;
  const HonorMetaData* GetHonorMetaData(int32_t id) const { return honorById.Find(id); }
  const BanditMetaData* GetBanditMetaData(int32_t wave) const { return banditByWave.Find(wave); }
  const MileageShopMetaData* GetMileageShopMetaData(int32_t id) const { return mileageShopById.Find(id); }
  const PackAttainmentMetaData* GetPackAttainmentMetaData(int32_t id) const { return packAttainmentById.Find(id); }
  const PassEventMetaData* GetPassEventMetaData(int32_t id) const { return passEventById.Find(id); }
  const PassRewardMetaData* GetPassRewardMetaData(int32_t id) const { return passRewardById.Find(id); }

 private:
  void BuildIndexes();

  int32_t specVersion = 0;
  bool isLoaded = false;
  ServerSpecData specData;

  SpecIndex<HeroMetaData> heroById;
  SpecIndex<HeroStarMetaData> heroStarByStar;
  SpecIndex<StageMetaData> stageByStage;
  SpecIndex<EquipMetaData> equipById;
  SpecIndex<BossMetaData> bossById;
  SpecIndex<TrainingMetaData> trainingById;
  SpecIndex<MonsterPoolMetaData> monsterPoolById;
  SpecIndex<LanguageMetaData> languageById;
  SpecIndex<GuideMissionMetaData> guideMissionById;
  SpecIndex<GuideMissionMetaData> guideMissionByState;
  SpecIndex<QuestMetaData> questById;
  SpecIndex<AchievementMetaData> achievementById;
  SpecIndex<HeroLevelUpMetaData> heroLevelUpByLv;
  SpecIndex<ChestMetaData> chestById;
  SpecIndex<GuideChestMetaData> guideChestById;
  SpecIndex<SkillMetaData> skillById;
  SpecIndex<OwnMetaData> ownById;
  SpecIndex<LevelExpMetaData> levelExpByLv;
  SpecMultiIndex<MissionMetaData> missionsByStage;
  SpecMultiIndex<EquipChestLvMetaData> equipChestLvsByType;
  SpecIndex<ClassUpMetaData> classUpByLevel;
  SpecIndex<PackageMetaData> packageByPid;
  SpecMultiIndex<DungeonMetaData> dungeonsByType;
  SpecIndex<BookMetaData> bookById;
  SpecIndex<RuneMetaData> runeById;
  SpecMultiIndex<RuneCostMetaData> runeCostsByRune;
  SpecIndex<TimeEventMetaData> timeEventById;
  SpecIndex<SetBonusMetaData> setBonusById;
  SpecIndex<SetBonusMetaData, int64_t> setBonusByRarityGrade;
  SpecIndex<HonorMetaData> honorById;
  SpecIndex<BanditMetaData> banditByWave;
  SpecIndex<MileageShopMetaData> mileageShopById;
  SpecIndex<PackAttainmentMetaData> packAttainmentById;
  SpecIndex<PassEventMetaData> passEventById;
  SpecIndex<PassRewardMetaData> passRewardById;
};
