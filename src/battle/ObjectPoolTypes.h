#pragma once
// The kinds of pooled objects. A member's name is the key of its pool; the numeric values of the
// unit kinds are the hero, monster and boss ids of the spec tables, so a spec id converted to its
// kind names its pool.
#include <cstdint>
#include <string>

namespace ObjectPool {

enum class PoolObjectType : int32_t {
  NONE = 0,
  DamageValueEffect = 1,
  FX_Hit = 2,
  FX_Bleeding = 3,
  FX_Die = 4,
  FX_DarkHit = 5,
  FX_StartAwaken = 6,
  FX_SkillSlash = 10001,
  FX_SkillBattleCry = 10002,
  FX_SkillIssen = 10003,
  FX_SkillPowerBuff = 10004,
  FX_SkillFireStrike = 10005,
  FX_SkillCatScratch = 10006,
  FX_SkillStab = 10007,
  FX_SkillHeal = 10008,
  FX_SkillAssassinate = 10009,
  FX_SkillBerserk = 10010,
  FX_SkillSentense = 10011,
  FX_SkillLightningStorm = 10012,
  FX_SkillMeteo = 10013,
  FX_SkillRootAttack = 10014,
  FX_SkillSongOfSword = 10015,
  FX_SkillManaGen = 10016,
  FX_SkillCurseOf13 = 10017,
  FX_SkillShadowAttack = 10018,
  FX_SkillWillOfKnights = 10019,
  FX_SkillWindElemental = 10020,
  FX_SkillWindElementalFinal = 10021,
  FX_SkillFrozenAttack = 10022,
  FX_SkillFrozenBomb = 10023,
  FX_SkillSoulDrain = 10024,
  FX_SkillSoulDrainFinal = 10025,
};

enum class HeroPoolObjectType : int32_t {
  NONE = 0,
  Tavrin = 10001,
  HeroKnight = 10002,
  Samurai = 10003,
  FieryPriest = 10004,
  SwordSmith = 10005,
  CatKnight = 10006,
  Vampire = 11001,
  Priest = 11002,
  Rogue = 11003,
  Barbarian = 11004,
  Paladin = 11005,
  StormMage = 12001,
  FireMage = 12002,
  Druid = 12003,
  BladeMaster = 12004,
  Alchemist = 12005,
  Necromancer = 13001,
  DarkKnight = 13002,
  TavrinKing = 13003,
  WindHashashin = 13004,
  AquaWizard = 13005,
  GhostWarrior = 13006,
  IntroTavrin = 90001,
  IntroStormMage = 90002,
  IntroTavrinKing = 90003,
  IntroPriest = 90004,
  IntroDarkKnight = 90005,
  IntroNecromancer = 90006,
  IntroFireMage = 90007,
  IntroRogue = 90008,
};

enum class EnemyPoolObjectType : int32_t {
  StageChest = 0,
  Enemy_10001 = 10001,
  Enemy_10002 = 10002,
  Enemy_10003 = 10003,
  Enemy_10004 = 10004,
  Enemy_10005 = 10005,
  Enemy_20001 = 20001,
  Enemy_20002 = 20002,
  Enemy_20003 = 20003,
  Enemy_20004 = 20004,
  Enemy_20005 = 20005,
  Enemy_20006 = 20006,
  Enemy_20007 = 20007,
  Enemy_20008 = 20008,
  Enemy_21001 = 21001,
  Enemy_21002 = 21002,
  Enemy_21003 = 21003,
  Enemy_21004 = 21004,
};

enum class BossPoolObjectType : int32_t {
  DarkTavrin = 30000,
  Imp = 30001,
  SkeletonKnight = 30002,
  ZombieKnight = 30003,
  PigKnight = 30004,
  GhostPriest = 30005,
  IronKnight = 30006,
  Abomination = 30007,
  GhostKnight = 30008,
  IronKnght2 = 30009,
  FinalBoss = 30010,
};

enum class UIPoolObjectType : int32_t {
  NONE = 0,
  InGameRewardItem = 1,
  lobby_coin_fx = 101,
  lobby_jewel_fx = 102,
  lobby_crown_fx = 103,
  lobby_trophy_fx = 104,
  lobby_coin_get = 111,
  lobby_jewel_get = 112,
  lobby_crown_get = 113,
  lobby_trophy_get = 114,
  ChatItem = 1000,
};

// The member's name; a value that is no member gives its decimal digits.
std::string ToName(PoolObjectType type);
std::string ToName(HeroPoolObjectType type);
std::string ToName(EnemyPoolObjectType type);
std::string ToName(BossPoolObjectType type);
std::string ToName(UIPoolObjectType type);

}  // namespace ObjectPool
