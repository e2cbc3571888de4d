/*
 * Checks that the image getters turn an id or promotion type into a sprite with the right atlas
 * and name. Only these two strings are compared, so the test needs no image files.
 */
#include <gtest/gtest.h>

#include "data/ImageManager.h"
#include "engine/FontLibrary.h"
#include "engine/SpriteLibrary.h"

namespace {

TEST(ImageManager, SpriteNamesArePrefixAndDecimalNumber) {
  ImageManager images;
  struct Case {
    engine::SpritePtr sprite;
    const char* atlas;
    const char* name;
  };
  // Prefixes do not follow from the getter or the atlas: weapons, belts and runes share one atlas
  // under three prefixes. Promotion types are written as their enum number, so NONE gives -1.
  const Case cases[] = {
      {images.GetHeroProfile(10001), "HeroProfile", "profile_10001"},
      {images.GetHeroSkillProfile(10002), "HeroSkill", "HeroSkill_10002"},
      {images.GetHeroOwnProfile(7), "HeroOwn", "HeroOwn_7"},
      {images.GetEquipWeaponIcon(1101), "Equip", "EQ_W_1101"},
      {images.GetEquipBeltIcon(1501), "Equip", "EQ_N_1501"},
      {images.GetRuneIcon(60001), "Equip", "rune_60001"},
      {images.GetGradeBg(1), "Common", "gradeBg_1"},
      {images.GetPromotionIcon(ePromotionType::IRON), "Common", "promotion_0"},
      {images.GetPromotionIcon(ePromotionType::NONE), "Common", "promotion_-1"},
      {images.GetBackgroundUI(3), "UIBackground", "BG_3"},
  };
  for (const Case& c : cases) {
    // Stops the test on null, because the next lines dereference the sprite.
    ASSERT_NE(c.sprite, nullptr) << c.name;  // a sprite without an image file is a placeholder
    EXPECT_EQ(c.sprite->atlas, c.atlas);
    EXPECT_EQ(c.sprite->name, c.name);
  }
  // The libraries' caches (placeholder labels open fonts) are process-wide; let them go.
  engine::SpriteLibrary::Instance().Clear();
  engine::FontLibrary::Instance().Clear();
}

}  // namespace
