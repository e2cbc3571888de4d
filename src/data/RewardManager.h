#pragma once
// Turns reward lists into changes of the player's state (currencies, heroes, equipment, books)
// and reports the quest and guide-mission progress that new heroes, weapons and rings count.
// It shows nothing and never saves: the caller shows the rewards and saves with its own mask.
//
// It also decides what chests, packages and set offers contain. Chest draws use the gameplay
// random stream; a draw that the design data cannot serve (no summon level, no weights, no
// candidate) logs the gap and returns what it could draw.
#include <cstdint>
#include <vector>

#include "data/SceneSingleton.h"
#include "data/eRewardType.h"
#include "data/records/GradeRewardData.h"
#include "data/records/RewardData.h"
#include "data/spec/SpecEnums.h"

class ChestMetaData;
class PackageMetaData;

class RewardManager : public SceneSingleton<RewardManager> {
  ENGINE_COMPONENT_NO_COPY(RewardManager)

 public:
  RewardManager() = default;

  // Grants every entry in list order. An entry that unlocks a hero or an item has its count
  // lowered by one in place (the unlock itself takes one copy). Entries whose id names no record
  // of the player are skipped with a warning.
  void SaveRewards(std::vector<RewardData>& listData);
  // The save categories a grant of `listData` touches: User always, Hero, Equip and Book for the
  // rewards of those kinds.
  static int32_t SaveMaskOf(const std::vector<RewardData>& listData);

  // The contents of the chest with this id (empty, with a log line, for an unknown id).
  std::vector<RewardData> OpenChest(int32_t chestID);
  // Heroes, then equipment, then books; heroes and equipment each in shuffled order.
  std::vector<RewardData> GetOpenChest(const ChestMetaData& row);
  // Random heroes: this many of each grade, the whole list shuffled.
  std::vector<RewardData> GetPickHeroes(int32_t common, int32_t rare, int32_t epic, int32_t legend);
  std::vector<RewardData> GetPickgradeHeroes(eHeroGrade grade, int32_t count);
  // Random items of one slot: this many of each rarity 1 to 7, the whole list shuffled.
  std::vector<RewardData> GetPickEquips(eEquipType slot, int32_t rarity1, int32_t rarity2,
                                        int32_t rarity3, int32_t rarity4, int32_t rarity5,
                                        int32_t rarity6, int32_t rarity7);
  // Items of one slot and rarity, of grade 1 to 4 weighted 50, 30, 15 and 5.
  std::vector<RewardData> GetPickGradeEquip(eEquipType slot, int32_t rarity, int32_t count);
  // COMMON, RARE, EPIC and LEGEND, each with count 0.
  std::vector<GradeRewardData> GetInitGradeList() const;
  std::vector<RewardData> GetGradeHero(const std::vector<GradeRewardData>& list);
  // The fixed contents of a guide chest (empty for an unknown id).
  std::vector<RewardData> OpenGuideChest(int32_t chestID);
  // Adds one of `key` to the list: to its entry when there is one, else as a new entry.
  void AddGuideChestRewardData(eRewardType type, int32_t key, std::vector<RewardData>& list);
  // One of each of the player's items of the set's rarity and grade (empty for an unknown set).
  std::vector<RewardData> GetSetEquipment(int32_t setId);
  std::vector<RewardData> GetRewardPackage(const PackageMetaData& row);
  // Shows one mailed reward in the reward popup and grants it; a count below 1 is refused with a
  // log line (nothing shown, nothing granted).
  void GetMailReward(const RewardData& reward);

  // The title hero never comes out of a draw.
  static constexpr int32_t TITLE_HERO_ID = 10001;
};
