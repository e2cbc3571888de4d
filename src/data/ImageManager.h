#pragma once
// Sprites for the ids of the design data: a fixed prefix per kind followed by the id in decimal
// ("profile_10001"), taken from one of six atlases. Nothing is cached here; the sprite library
// caches, and gives a generated placeholder for a sprite without an image file.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/SceneSingleton.h"
#include "data/ePromotionType.h"
#include "engine/Sprite.h"

class ImageManager : public SceneSingleton<ImageManager> {
  ENGINE_COMPONENT(ImageManager)

 public:
  // Atlas names (folders of content/art/), set by the scene.
  std::string atlasCommon = "Common";
  std::string atlasHeroSkill = "HeroSkill";
  std::string atlasHeroOwn = "HeroOwn";
  std::string atlasHeroProfile = "HeroProfile";
  std::string atlasEquip = "Equip";
  std::string atlasUIBackground = "UIBackground";

  engine::SpritePtr GetHeroProfile(int32_t id) const;
  engine::SpritePtr GetHeroSkillProfile(int32_t id) const;
  engine::SpritePtr GetHeroOwnProfile(int32_t id) const;
  engine::SpritePtr GetEquipWeaponIcon(int32_t id) const;
  engine::SpritePtr GetEquipRingIcon(int32_t id) const;
  engine::SpritePtr GetEquipGloveIcon(int32_t id) const;
  engine::SpritePtr GetEquipShoesIcon(int32_t id) const;
  engine::SpritePtr GetEquipBeltIcon(int32_t id) const;
  engine::SpritePtr GetBookIcon(int32_t id) const;
  engine::SpritePtr GetRuneIcon(int32_t id) const;
  engine::SpritePtr GetGradeBg(int32_t grade) const;
  engine::SpritePtr GetBackgroundUI(int32_t id) const;
  engine::SpritePtr GetPromotionIcon(ePromotionType type) const;

  // The sprite name a lookup asks for: `prefix` followed by `number` in decimal.
  static std::string SpriteName(std::string_view prefix, int32_t number);

 private:
  static engine::SpritePtr Find(const std::string& atlas, std::string_view prefix, int32_t number);
};
