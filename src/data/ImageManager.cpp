/*
 * Turns a number from the design data into a sprite. Each getter pairs an atlas member with a name
 * prefix and passes both to Find, which builds the sprite name and asks the sprite library for it.
 * The atlas members are read at each call, so a changed atlas name applies from the next lookup.
 */
#include "data/ImageManager.h"

#include "engine/SpriteLibrary.h"

std::string ImageManager::SpriteName(std::string_view prefix, int32_t number) {
  // The number is not padded: 7 with "rune_" gives "rune_7", so image names must carry no leading
  // zeros.
  return std::string(prefix) + std::to_string(number);
}

engine::SpritePtr ImageManager::Find(const std::string& atlas, std::string_view prefix,
                                     int32_t number) {
  return engine::SpriteLibrary::Instance().Get(atlas, SpriteName(prefix, number));
}

engine::SpritePtr ImageManager::GetHeroProfile(int32_t id) const {
  return Find(atlasHeroProfile, "profile_", id);
}
engine::SpritePtr ImageManager::GetHeroSkillProfile(int32_t id) const {
  return Find(atlasHeroSkill, "HeroSkill_", id);
}
engine::SpritePtr ImageManager::GetHeroOwnProfile(int32_t id) const {
  return Find(atlasHeroOwn, "HeroOwn_", id);
}
// Equipment, books and runes share one atlas, so only the prefix keeps equal ids apart.
engine::SpritePtr ImageManager::GetEquipWeaponIcon(int32_t id) const {
  return Find(atlasEquip, "EQ_W_", id);
}
engine::SpritePtr ImageManager::GetEquipRingIcon(int32_t id) const {
  return Find(atlasEquip, "EQ_R_", id);
}
engine::SpritePtr ImageManager::GetEquipGloveIcon(int32_t id) const {
  return Find(atlasEquip, "EQ_G_", id);
}
engine::SpritePtr ImageManager::GetEquipShoesIcon(int32_t id) const {
  return Find(atlasEquip, "EQ_S_", id);
}
engine::SpritePtr ImageManager::GetEquipBeltIcon(int32_t id) const {
  return Find(atlasEquip, "EQ_N_", id);
}
engine::SpritePtr ImageManager::GetBookIcon(int32_t id) const { return Find(atlasEquip, "book_", id); }
engine::SpritePtr ImageManager::GetRuneIcon(int32_t id) const { return Find(atlasEquip, "rune_", id); }
engine::SpritePtr ImageManager::GetGradeBg(int32_t grade) const {
  return Find(atlasCommon, "gradeBg_", grade);
}
engine::SpritePtr ImageManager::GetBackgroundUI(int32_t id) const {
  return Find(atlasUIBackground, "BG_", id);
}
engine::SpritePtr ImageManager::GetPromotionIcon(ePromotionType type) const {
  // The enum's number is part of the sprite name; renumbering its members changes the icons.
  return Find(atlasCommon, "promotion_", static_cast<int32_t>(type));
}
