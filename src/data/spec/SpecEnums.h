/*
 * Defines the enums used by spec rows together with the name tables that let a text be read as a
 * member. Each enum is followed by a specialisation of base::JsonEnumNames, whose names array
 * pairs every member with its spelling. The numbers are the file's values, so changing one changes
 * what existing data means. A number has meaning within one enum only: GOLD is 5 in
 * eEquipStatType, 40006 in eTrainingType and 10008 in eOwnKey, so a value cannot be cast from one
 * enum to another.
 */
#pragma once
// Enumerations of the spec rows' fields. A field holds the member's number; a text holding the
// member's name reads as that member too.
#include <cstdint>
#include <utility>

#include "base/Json.h"

// Hero grades (COMMON, RARE, EPIC, LEGEND) and equipment rarities (1 to 7).
enum class eHeroGrade : int32_t {
  // Zero, so a value-initialised field reads as no grade.
  NONE = 0,
  COMMON = 1,
  RARE = 2,
  EPIC = 3,
  // Takes 4, so LEGEND is 5 and two steps above EPIC when compared by number.
  HERO = 4,
  LEGEND = 5,
  MYTH = 6,
  ANCIENT = 7,
};

// The specialisation has to be visible before the first use of the enum's names, so it follows the
// enum directly. A member added above without a pair here has no text to be read by.
template <>
struct base::JsonEnumNames<eHeroGrade> {
  static constexpr std::pair<eHeroGrade, const char*> names[] = {
      {eHeroGrade::NONE, "NONE"},
      {eHeroGrade::COMMON, "COMMON"},
      {eHeroGrade::RARE, "RARE"},
      {eHeroGrade::EPIC, "EPIC"},
      {eHeroGrade::HERO, "HERO"},
      {eHeroGrade::LEGEND, "LEGEND"},
      {eHeroGrade::MYTH, "MYTH"},
      {eHeroGrade::ANCIENT, "ANCIENT"},
  };
};

// Item types run from 1 to 5, leaving 0 for none.
enum class eEquipType : int32_t {
  NONE = 0,
  WEAPON = 1,
  RING = 2,
  GLOVE = 3,
  SHOE = 4,
  BELT = 5,
};

template <>
struct base::JsonEnumNames<eEquipType> {
  static constexpr std::pair<eEquipType, const char*> names[] = {
      {eEquipType::NONE, "NONE"},
      {eEquipType::WEAPON, "WEAPON"},
      {eEquipType::RING, "RING"},
      {eEquipType::GLOVE, "GLOVE"},
      {eEquipType::SHOE, "SHOE"},
      {eEquipType::BELT, "BELT"},
  };
};

// Members share names with other stat enums but not always numbers: EXP is 6 here and 4 in
// eSetBonusType.
enum class eEquipStatType : int32_t {
  NONE = 0,
  ATTACK_RATE = 1,
  HP_ALL = 2,
  CRIT_DMG = 3,
  MANA_REGEN = 4,
  GOLD = 5,
  EXP = 6,
  ATTACK_SPD = 7,
  MOVE_SPD = 8,
  COOL_TIME = 9,
  SKILL_DMG = 10,
  AVOID_HIT = 11,
  DAMAGE_RED = 12,
};

template <>
struct base::JsonEnumNames<eEquipStatType> {
  static constexpr std::pair<eEquipStatType, const char*> names[] = {
      {eEquipStatType::NONE, "NONE"},
      {eEquipStatType::ATTACK_RATE, "ATTACK_RATE"},
      {eEquipStatType::HP_ALL, "HP_ALL"},
      {eEquipStatType::CRIT_DMG, "CRIT_DMG"},
      {eEquipStatType::MANA_REGEN, "MANA_REGEN"},
      {eEquipStatType::GOLD, "GOLD"},
      {eEquipStatType::EXP, "EXP"},
      {eEquipStatType::ATTACK_SPD, "ATTACK_SPD"},
      {eEquipStatType::MOVE_SPD, "MOVE_SPD"},
      {eEquipStatType::COOL_TIME, "COOL_TIME"},
      {eEquipStatType::SKILL_DMG, "SKILL_DMG"},
      {eEquipStatType::AVOID_HIT, "AVOID_HIT"},
      {eEquipStatType::DAMAGE_RED, "DAMAGE_RED"},
  };
};

// There is no NONE member: 0 is MASTERY, so an unset value cannot be told from a real one.
enum class eTrainingCategory : int32_t {
  MASTERY = 0,
  GOLD = 1,
};

template <>
struct base::JsonEnumNames<eTrainingCategory> {
  static constexpr std::pair<eTrainingCategory, const char*> names[] = {
      {eTrainingCategory::MASTERY, "MASTERY"},
      {eTrainingCategory::GOLD, "GOLD"},
  };
};

// Numbers start at 40001, so 0 matches no member. No member has 40009, so the range has a gap and
// cannot be walked by counting up.
enum class eTrainingType : int32_t {
  ATTACK_RATE = 40001,
  HP_RATE = 40002,
  HP_REGEN_RATE = 40003,
  CRIT_RATE = 40004,
  CRIT_DMG = 40005,
  GOLD = 40006,
  ATTACK = 40007,
  HP = 40008,
  SUPER_CRIT_RATE = 40010,
};

template <>
struct base::JsonEnumNames<eTrainingType> {
  static constexpr std::pair<eTrainingType, const char*> names[] = {
      {eTrainingType::ATTACK_RATE, "ATTACK_RATE"},
      {eTrainingType::HP_RATE, "HP_RATE"},
      {eTrainingType::HP_REGEN_RATE, "HP_REGEN_RATE"},
      {eTrainingType::CRIT_RATE, "CRIT_RATE"},
      {eTrainingType::CRIT_DMG, "CRIT_DMG"},
      {eTrainingType::GOLD, "GOLD"},
      {eTrainingType::ATTACK, "ATTACK"},
      {eTrainingType::HP, "HP"},
      {eTrainingType::SUPER_CRIT_RATE, "SUPER_CRIT_RATE"},
  };
};

// SkillMetaData::value_type starts as NUMBER, since empty braces give 0.
enum class eValueType : int32_t {
  NUMBER = 0,
  TIME = 1,
  PERCENT = 2,
};

template <>
struct base::JsonEnumNames<eValueType> {
  static constexpr std::pair<eValueType, const char*> names[] = {
      {eValueType::NUMBER, "NUMBER"},
      {eValueType::TIME, "TIME"},
      {eValueType::PERCENT, "PERCENT"},
  };
};

// OwnMetaData::own_key starts at 0, which is none of these members; code that switches on it meets
// that value when the key was absent.
enum class eOwnKey : int32_t {
  ATTACK = 10001,
  ATTACK_SPD = 10002,
  CRIT_DMG = 10003,
  MAX_HP = 10004,
  HP_REGEN = 10005,
  MAX_MANA = 10006,
  MANA_REGEN = 10007,
  GOLD = 10008,
  EXP = 10009,
  ORE = 10010,
  SKILL_DMG = 10011,
};

template <>
struct base::JsonEnumNames<eOwnKey> {
  static constexpr std::pair<eOwnKey, const char*> names[] = {
      {eOwnKey::ATTACK, "ATTACK"},
      {eOwnKey::ATTACK_SPD, "ATTACK_SPD"},
      {eOwnKey::CRIT_DMG, "CRIT_DMG"},
      {eOwnKey::MAX_HP, "MAX_HP"},
      {eOwnKey::HP_REGEN, "HP_REGEN"},
      {eOwnKey::MAX_MANA, "MAX_MANA"},
      {eOwnKey::MANA_REGEN, "MANA_REGEN"},
      {eOwnKey::GOLD, "GOLD"},
      {eOwnKey::EXP, "EXP"},
      {eOwnKey::ORE, "ORE"},
      {eOwnKey::SKILL_DMG, "SKILL_DMG"},
  };
};

// Starts at 0 with a real type; ORE is 2 here but 10010 in eOwnKey.
enum class eDungeonType : int32_t {
  GOLD = 0,
  EXP = 1,
  ORE = 2,
};

template <>
struct base::JsonEnumNames<eDungeonType> {
  static constexpr std::pair<eDungeonType, const char*> names[] = {
      {eDungeonType::GOLD, "GOLD"},
      {eDungeonType::EXP, "EXP"},
      {eDungeonType::ORE, "ORE"},
  };
};

// Members are spelled with ATK where eEquipStatType writes ATTACK, and the texts below use the
// same short form.
enum class eAwakenType : int32_t {
  ATK_RATE = 0,
  ATK_SPD_RATE = 1,
  MOVE_SPD_RATE = 2,
};

template <>
struct base::JsonEnumNames<eAwakenType> {
  static constexpr std::pair<eAwakenType, const char*> names[] = {
      {eAwakenType::ATK_RATE, "ATK_RATE"},
      {eAwakenType::ATK_SPD_RATE, "ATK_SPD_RATE"},
      {eAwakenType::MOVE_SPD_RATE, "MOVE_SPD_RATE"},
  };
};

// NONE is 0, so value-initialisation gives the neutral member.
enum class eGuideMissionState : int32_t {
  NONE = 0,
  UNLOCK_SHOP = 1,
  SHOW_REVIEW = 2,
};

template <>
struct base::JsonEnumNames<eGuideMissionState> {
  static constexpr std::pair<eGuideMissionState, const char*> names[] = {
      {eGuideMissionState::NONE, "NONE"},
      {eGuideMissionState::UNLOCK_SHOP, "UNLOCK_SHOP"},
      {eGuideMissionState::SHOW_REVIEW, "SHOW_REVIEW"},
  };
};

// A quest row without a term becomes DAILY.
enum class eQuestTerm : int32_t {
  DAILY = 0,
  WEEKLY = 1,
};

template <>
struct base::JsonEnumNames<eQuestTerm> {
  static constexpr std::pair<eQuestTerm, const char*> names[] = {
      {eQuestTerm::DAILY, "DAILY"},
      {eQuestTerm::WEEKLY, "WEEKLY"},
  };
};

// Lacks the e prefix of the other enums here; the specialisation below must use this exact name.
enum class QuestType : int32_t {
  QUEST = 0,
  REWARD = 1,
};

template <>
struct base::JsonEnumNames<QuestType> {
  static constexpr std::pair<QuestType, const char*> names[] = {
      {QuestType::QUEST, "QUEST"},
      {QuestType::REWARD, "REWARD"},
  };
};

// NONE is 0, which is what ShopMetaData::price_type holds until it is read.
enum class eCurrencyType : int32_t {
  NONE = 0,
  JEWEL = 1,
  COIN = 2,
  SCROLL = 3,
  CASH = 4,
  AD = 5,
};

template <>
struct base::JsonEnumNames<eCurrencyType> {
  static constexpr std::pair<eCurrencyType, const char*> names[] = {
      {eCurrencyType::NONE, "NONE"},
      {eCurrencyType::JEWEL, "JEWEL"},
      {eCurrencyType::COIN, "COIN"},
      {eCurrencyType::SCROLL, "SCROLL"},
      {eCurrencyType::CASH, "CASH"},
      {eCurrencyType::AD, "AD"},
  };
};

// ATTACK_SPD (0) comes before ATTACK_RATE (1), the reverse of eEquipStatType, where they are 7 and
// 1.
enum class eSetBonusType : int32_t {
  ATTACK_SPD = 0,
  ATTACK_RATE = 1,
  CRIT_DMG = 2,
  GOLD = 3,
  EXP = 4,
  HP = 5,
  HP_REGEN = 6,
  SKILL_DMG = 7,
  MANA = 8,
  MANA_REGEN = 9,
};

template <>
struct base::JsonEnumNames<eSetBonusType> {
  static constexpr std::pair<eSetBonusType, const char*> names[] = {
      {eSetBonusType::ATTACK_SPD, "ATTACK_SPD"},
      {eSetBonusType::ATTACK_RATE, "ATTACK_RATE"},
      {eSetBonusType::CRIT_DMG, "CRIT_DMG"},
      {eSetBonusType::GOLD, "GOLD"},
      {eSetBonusType::EXP, "EXP"},
      {eSetBonusType::HP, "HP"},
      {eSetBonusType::HP_REGEN, "HP_REGEN"},
      {eSetBonusType::SKILL_DMG, "SKILL_DMG"},
      {eSetBonusType::MANA, "MANA"},
      {eSetBonusType::MANA_REGEN, "MANA_REGEN"},
  };
};

// ATTACK_RATE (3) and AWAKEN_ATK_RATE (0) are separate members, and their texts are not
// interchangeable.
enum class eHonorType : int32_t {
  AWAKEN_ATK_RATE = 0,
  AWAKEN_DURATION = 1,
  AWAKEN_COOL_TIME = 2,
  ATTACK_RATE = 3,
  HP = 4,
  SKILL_DMG = 5,
};

template <>
struct base::JsonEnumNames<eHonorType> {
  static constexpr std::pair<eHonorType, const char*> names[] = {
      {eHonorType::AWAKEN_ATK_RATE, "AWAKEN_ATK_RATE"},
      {eHonorType::AWAKEN_DURATION, "AWAKEN_DURATION"},
      {eHonorType::AWAKEN_COOL_TIME, "AWAKEN_COOL_TIME"},
      {eHonorType::ATTACK_RATE, "ATTACK_RATE"},
      {eHonorType::HP, "HP"},
      {eHonorType::SKILL_DMG, "SKILL_DMG"},
  };
};

// OFFICIAL is 0 and so also the value-initialised type.
enum class eVideoType : int32_t {
  OFFICIAL = 0,
  PARTNERS = 1,
  STREAMER = 2,
};

// The text is independent of the member's identifier: renaming a member in code must leave its
// text alone unless the file's text changes too.
template <>
struct base::JsonEnumNames<eVideoType> {
  static constexpr std::pair<eVideoType, const char*> names[] = {
      {eVideoType::OFFICIAL, "OFFICIAL"},
      {eVideoType::PARTNERS, "PARTNERS"},
      {eVideoType::STREAMER, "STREAMER"},
  };
};
