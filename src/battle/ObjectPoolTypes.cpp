/*
 * Turns the five enums of pooled kinds into the strings that serve as pool keys. ObjectPoolManager
 * uses the same overload when BuildPools stores a pool and when GetObjectOfKind looks it up, so
 * both sides agree on the key. The argument's enum type selects the overload, which matters
 * because one number can belong to several enums. No state is kept: the result depends on the type
 * and value alone.
 */
#include "battle/ObjectPoolTypes.h"

namespace ObjectPool {

// 10001 is FX_SkillSlash here, Tavrin in the hero overload and Enemy_10001 in the enemy one, so a
// raw id converted to the wrong enum yields another pool's key without any error.
std::string ToName(PoolObjectType type) {
  // There is no default case, so a compiler with switch warnings on can point out an enumerator
  // added without a case. Such a member would be keyed by its number, which lookups by kind still
  // find but lookups by its written name do not.
  switch (type) {
    case PoolObjectType::NONE:
      return "NONE";
    case PoolObjectType::DamageValueEffect:
      return "DamageValueEffect";
    case PoolObjectType::FX_Hit:
      return "FX_Hit";
    case PoolObjectType::FX_Bleeding:
      return "FX_Bleeding";
    case PoolObjectType::FX_Die:
      return "FX_Die";
    case PoolObjectType::FX_DarkHit:
      return "FX_DarkHit";
    case PoolObjectType::FX_StartAwaken:
      return "FX_StartAwaken";
    case PoolObjectType::FX_SkillSlash:
      return "FX_SkillSlash";
    case PoolObjectType::FX_SkillBattleCry:
      return "FX_SkillBattleCry";
    case PoolObjectType::FX_SkillIssen:
      return "FX_SkillIssen";
    case PoolObjectType::FX_SkillPowerBuff:
      return "FX_SkillPowerBuff";
    case PoolObjectType::FX_SkillFireStrike:
      return "FX_SkillFireStrike";
    case PoolObjectType::FX_SkillCatScratch:
      return "FX_SkillCatScratch";
    case PoolObjectType::FX_SkillStab:
      return "FX_SkillStab";
    case PoolObjectType::FX_SkillHeal:
      return "FX_SkillHeal";
    case PoolObjectType::FX_SkillAssassinate:
      return "FX_SkillAssassinate";
    case PoolObjectType::FX_SkillBerserk:
      return "FX_SkillBerserk";
    case PoolObjectType::FX_SkillSentense:
      return "FX_SkillSentense";
    case PoolObjectType::FX_SkillLightningStorm:
      return "FX_SkillLightningStorm";
    case PoolObjectType::FX_SkillMeteo:
      return "FX_SkillMeteo";
    case PoolObjectType::FX_SkillRootAttack:
      return "FX_SkillRootAttack";
    case PoolObjectType::FX_SkillSongOfSword:
      return "FX_SkillSongOfSword";
    case PoolObjectType::FX_SkillManaGen:
      return "FX_SkillManaGen";
    case PoolObjectType::FX_SkillCurseOf13:
      return "FX_SkillCurseOf13";
    case PoolObjectType::FX_SkillShadowAttack:
      return "FX_SkillShadowAttack";
    case PoolObjectType::FX_SkillWillOfKnights:
      return "FX_SkillWillOfKnights";
    case PoolObjectType::FX_SkillWindElemental:
      return "FX_SkillWindElemental";
    // The Final variant has a key, and therefore a pool, of its own; names are matched whole, not
    // by prefix.
    case PoolObjectType::FX_SkillWindElementalFinal:
      return "FX_SkillWindElementalFinal";
    case PoolObjectType::FX_SkillFrozenAttack:
      return "FX_SkillFrozenAttack";
    case PoolObjectType::FX_SkillFrozenBomb:
      return "FX_SkillFrozenBomb";
    case PoolObjectType::FX_SkillSoulDrain:
      return "FX_SkillSoulDrain";
    case PoolObjectType::FX_SkillSoulDrainFinal:
      return "FX_SkillSoulDrainFinal";
  }
  // Reached for values outside the enum, since a cast can put any int32_t in it: 10026, one past
  // the last member, gives "10026". The cast back is needed because std::to_string does not take a
  // scoped enum.
  return std::to_string(static_cast<int32_t>(type));
}

// The Intro members are separate keys: 90001 gives IntroTavrin while 10001 gives Tavrin, so intro
// heroes come from pools of their own and each needs its own HeroPoolInfo entry.
std::string ToName(HeroPoolObjectType type) {
  switch (type) {
    // The effect and UI overloads also give "NONE" for zero, so pools built for these members
    // would compete for one key.
    case HeroPoolObjectType::NONE:
      return "NONE";
    case HeroPoolObjectType::Tavrin:
      return "Tavrin";
    case HeroPoolObjectType::HeroKnight:
      return "HeroKnight";
    case HeroPoolObjectType::Samurai:
      return "Samurai";
    case HeroPoolObjectType::FieryPriest:
      return "FieryPriest";
    case HeroPoolObjectType::SwordSmith:
      return "SwordSmith";
    case HeroPoolObjectType::CatKnight:
      return "CatKnight";
    case HeroPoolObjectType::Vampire:
      return "Vampire";
    case HeroPoolObjectType::Priest:
      return "Priest";
    case HeroPoolObjectType::Rogue:
      return "Rogue";
    case HeroPoolObjectType::Barbarian:
      return "Barbarian";
    case HeroPoolObjectType::Paladin:
      return "Paladin";
    case HeroPoolObjectType::StormMage:
      return "StormMage";
    case HeroPoolObjectType::FireMage:
      return "FireMage";
    case HeroPoolObjectType::Druid:
      return "Druid";
    case HeroPoolObjectType::BladeMaster:
      return "BladeMaster";
    case HeroPoolObjectType::Alchemist:
      return "Alchemist";
    case HeroPoolObjectType::Necromancer:
      return "Necromancer";
    case HeroPoolObjectType::DarkKnight:
      return "DarkKnight";
    case HeroPoolObjectType::TavrinKing:
      return "TavrinKing";
    case HeroPoolObjectType::WindHashashin:
      return "WindHashashin";
    case HeroPoolObjectType::AquaWizard:
      return "AquaWizard";
    case HeroPoolObjectType::GhostWarrior:
      return "GhostWarrior";
    case HeroPoolObjectType::IntroTavrin:
      return "IntroTavrin";
    case HeroPoolObjectType::IntroStormMage:
      return "IntroStormMage";
    case HeroPoolObjectType::IntroTavrinKing:
      return "IntroTavrinKing";
    case HeroPoolObjectType::IntroPriest:
      return "IntroPriest";
    case HeroPoolObjectType::IntroDarkKnight:
      return "IntroDarkKnight";
    case HeroPoolObjectType::IntroNecromancer:
      return "IntroNecromancer";
    case HeroPoolObjectType::IntroFireMage:
      return "IntroFireMage";
    case HeroPoolObjectType::IntroRogue:
      return "IntroRogue";
  }
  // The digits do not tell which enum they came from: 10007 is no member here nor among the
  // enemies, and both overloads turn it into "10007".
  return std::to_string(static_cast<int32_t>(type));
}

// Zero is a real member here, StageChest, and not a NONE. An id of 0 used to mean nothing found,
// as GetMonsterID returns without a row, would name the chest's pool if converted.
std::string ToName(EnemyPoolObjectType type) {
  switch (type) {
    case EnemyPoolObjectType::StageChest:
      return "StageChest";
    case EnemyPoolObjectType::Enemy_10001:
      return "Enemy_10001";
    case EnemyPoolObjectType::Enemy_10002:
      return "Enemy_10002";
    case EnemyPoolObjectType::Enemy_10003:
      return "Enemy_10003";
    case EnemyPoolObjectType::Enemy_10004:
      return "Enemy_10004";
    case EnemyPoolObjectType::Enemy_10005:
      return "Enemy_10005";
    case EnemyPoolObjectType::Enemy_20001:
      return "Enemy_20001";
    case EnemyPoolObjectType::Enemy_20002:
      return "Enemy_20002";
    case EnemyPoolObjectType::Enemy_20003:
      return "Enemy_20003";
    case EnemyPoolObjectType::Enemy_20004:
      return "Enemy_20004";
    case EnemyPoolObjectType::Enemy_20005:
      return "Enemy_20005";
    case EnemyPoolObjectType::Enemy_20006:
      return "Enemy_20006";
    case EnemyPoolObjectType::Enemy_20007:
      return "Enemy_20007";
    case EnemyPoolObjectType::Enemy_20008:
      return "Enemy_20008";
    case EnemyPoolObjectType::Enemy_21001:
      return "Enemy_21001";
    case EnemyPoolObjectType::Enemy_21002:
      return "Enemy_21002";
    case EnemyPoolObjectType::Enemy_21003:
      return "Enemy_21003";
    case EnemyPoolObjectType::Enemy_21004:
      return "Enemy_21004";
  }
  // An id in a gap, such as 20009, ends up here; if no pool was built under "20009",
  // GetObjectFromPool logs the name and returns nullptr.
  return std::to_string(static_cast<int32_t>(type));
}

// Covers 30000 to 30010 without a gap. Each string repeats its enumerator letter for letter and
// has to stay that way for callers that look a pool up by name, since the comparison is exact.
std::string ToName(BossPoolObjectType type) {
  switch (type) {
    case BossPoolObjectType::DarkTavrin:
      return "DarkTavrin";
    case BossPoolObjectType::Imp:
      return "Imp";
    case BossPoolObjectType::SkeletonKnight:
      return "SkeletonKnight";
    case BossPoolObjectType::ZombieKnight:
      return "ZombieKnight";
    case BossPoolObjectType::PigKnight:
      return "PigKnight";
    case BossPoolObjectType::GhostPriest:
      return "GhostPriest";
    case BossPoolObjectType::IronKnight:
      return "IronKnight";
    case BossPoolObjectType::Abomination:
      return "Abomination";
    case BossPoolObjectType::GhostKnight:
      return "GhostKnight";
    case BossPoolObjectType::IronKnght2:
      return "IronKnght2";
    case BossPoolObjectType::FinalBoss:
      return "FinalBoss";
  }
  return std::to_string(static_cast<int32_t>(type));
}

// The lower-case lobby names are keys as they stand, because the dictionary's comparison is
// case-sensitive. The fx and get members differ: 101 gives lobby_coin_fx and 111 gives
// lobby_coin_get.
std::string ToName(UIPoolObjectType type) {
  switch (type) {
    case UIPoolObjectType::NONE:
      return "NONE";
    case UIPoolObjectType::InGameRewardItem:
      return "InGameRewardItem";
    case UIPoolObjectType::lobby_coin_fx:
      return "lobby_coin_fx";
    case UIPoolObjectType::lobby_jewel_fx:
      return "lobby_jewel_fx";
    case UIPoolObjectType::lobby_crown_fx:
      return "lobby_crown_fx";
    case UIPoolObjectType::lobby_trophy_fx:
      return "lobby_trophy_fx";
    case UIPoolObjectType::lobby_coin_get:
      return "lobby_coin_get";
    case UIPoolObjectType::lobby_jewel_get:
      return "lobby_jewel_get";
    case UIPoolObjectType::lobby_crown_get:
      return "lobby_crown_get";
    case UIPoolObjectType::lobby_trophy_get:
      return "lobby_trophy_get";
    case UIPoolObjectType::ChatItem:
      return "ChatItem";
  }
  return std::to_string(static_cast<int32_t>(type));
}

}  // namespace ObjectPool
