// With the packaged art set installed (Debian wesnoth-1.16-data; skipped without it): everything
// the game can ask for is drawn from the set or by an icon of our own, never by a placeholder.
// The names come from where the game takes them: the spec tables through the image manager and
// the clip library, the screens' names through the id table that the generator makes from the
// screens' sources (its --check test keeps that table current), the sound ids from the sound
// manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/Json.h"
#include "data/ImageManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/BookMetaData.h"
#include "data/spec/ClassUpMetaData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/HeroMetaData.h"
#include "data/spec/RuneMetaData.h"
#include "data/spec/SkillMetaData.h"
#include "data/spec/BossMetaData.h"
#include "data/spec/MonsterPoolMetaData.h"
#include "data/spec/SpecEnums.h"
#include "engine/AnimationClipLibrary.h"
#include "engine/ArtLibrary.h"
#include "engine/HeadlessHost.h"
#include "engine/IconPainter.h"
#include "engine/Node.h"
#include "engine/SpriteLibrary.h"
#include "tests/support/ContentFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::ArtLibrary;
using engine::SpriteLibrary;

// Loads the sample spec and puts an image manager on a headless engine for each case, so the cases
// ask for art through the game's own classes.
class ArtSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ContentFiles::ArtSetInstalled()) {
      GTEST_SKIP() << "the art set (Debian package wesnoth-1.16-data) is not installed at "
                   << ArtLibrary::kDebianRoot;
    }
    // The art set has to be in use before the first sprite is asked for, hence ahead of the image
    // manager.
    ASSERT_TRUE(ContentFiles::UseArtSet());
    auto specPath = ContentFiles::SpecFile();
    ASSERT_TRUE(specPath);
    ASSERT_TRUE(spec.Load(*ContentFiles::ReadText(*specPath)));
    images = host.GetEngine().CreateNode("Images")->AddComponent<ImageManager>();
  }
  // Runs after a skipped SetUp too, so the set may be dropped without having been taken into use.
  void TearDown() override { ContentFiles::DropArtSet(); }

  // Returns void because the fatal assertion needs it. A null sprite ends only this helper, not
  // the calling test, so callers that go on to use the sprite must check it again.
  static void ExpectArt(const engine::SpritePtr& sprite, const std::string& what) {
    ASSERT_NE(sprite, nullptr) << what;
    EXPECT_FALSE(sprite->placeholder) << what;
    EXPECT_TRUE(sprite->Pixels()) << what;
  }

  engine::HeadlessHost host;
  SpecDataManager spec;
  // Points to a component on a node of host's engine, so it is of use only while host lives.
  ImageManager* images = nullptr;
};

TEST_F(ArtSetTest, EverySpriteOfTheTablesAndTheScreensIsArtOrADrawnIcon) {
  for (const HeroMetaData& h : spec.Hero()) {
    ExpectArt(images->GetHeroProfile(h.id), "profile " + std::to_string(h.id));
    ExpectArt(images->GetHeroOwnProfile(h.id), "own " + std::to_string(h.id));
  }
  for (const SkillMetaData& s : spec.Skill()) ExpectArt(images->GetHeroSkillProfile(s.id), "skill " + std::to_string(s.id));
  // A rarity's row in the equipment grid shows its items side by side: no two alike.
  std::map<std::pair<int32_t, int32_t>, std::map<const void*, int32_t>> rowPictures;
  // The pictures are grouped by type and rarity: two weapons of one rarity may not share a
  // surface, while the same surface in another rarity is accepted.
  for (const EquipMetaData& e : spec.Equip()) {
    engine::SpritePtr icon;
    switch (static_cast<eEquipType>(e.type)) {
      case eEquipType::WEAPON: icon = images->GetEquipWeaponIcon(e.id); break;
      case eEquipType::RING: icon = images->GetEquipRingIcon(e.id); break;
      case eEquipType::GLOVE: icon = images->GetEquipGloveIcon(e.id); break;
      case eEquipType::SHOE: icon = images->GetEquipShoesIcon(e.id); break;
      case eEquipType::BELT: icon = images->GetEquipBeltIcon(e.id); break;
      // The continue belongs to the loop, not the switch: an item of unknown type is reported once
      // and skips the icon and grade checks.
      default: ADD_FAILURE() << "equipment " << e.id << " of no kind"; continue;
    }
    ExpectArt(icon, "equipment " + std::to_string(e.id));
    if (icon && icon->surface) {
      // emplace keeps the first entry for a surface. When a later item brings the same one, fresh
      // is false and at->second is the id of the earlier item, which the message names. Surfaces
      // are compared by address, not by pixels.
      auto [at, fresh] = rowPictures[{static_cast<int32_t>(e.type), e.rarity}].emplace(icon->surface.get(), e.id);
      EXPECT_TRUE(fresh) << "equipment " << e.id << " looks like " << at->second << " of its row";
    }
    ExpectArt(images->GetGradeBg(e.rarity), "grade " + std::to_string(e.rarity));
  }
  for (const RuneMetaData& r : spec.Rune()) ExpectArt(images->GetRuneIcon(r.id), "rune " + std::to_string(r.id));
  for (const BookMetaData& b : spec.Book()) ExpectArt(images->GetBookIcon(b.id), "book " + std::to_string(b.id));
  for (const ClassUpMetaData& c : spec.ClassUp()) {
    ExpectArt(images->GetPromotionIcon(static_cast<ePromotionType>(c.class_level)), "promotion");
  }
  // Asked for by name, so it is covered whether or not a ClassUp row has that level.
  ExpectArt(images->GetPromotionIcon(ePromotionType::IRON), "promotion 0");

  // The screens' names: the id table's entries that name no atlas, asked for as the screens do.
  std::string text = *ContentFiles::ReadText(std::string(TAVRIN_CONTENT_DIR) + "/art/art-ids.json");
  base::Json ids = base::Json::parse(text);
  size_t screenNames = 0;
  for (auto it = ids["sprites"].begin(); it != ids["sprites"].end(); ++it) {
    if (it.key().find('/') != std::string::npos) continue;
    ++screenNames;
    // Each name must resolve in both atlases, as this table does not say which of them a screen
    // uses.
    for (const char* atlas : {"ui", "popup"}) ExpectArt(SpriteLibrary::Instance().Get(atlas, it.key()), it.key());
    const std::string role = it->get<std::string>();
    if (engine::IconPainter::IsDrawnRole(role)) {
      // The role carries a six-character prefix that Draw does not take. IsDrawnRole has to be
      // asked first, since substr throws on a role shorter than that.
      EXPECT_NE(engine::IconPainter::Draw(role.substr(6)), nullptr) << role;
    }
  }
  // Keeps the loop from passing on an empty table, or on one where every key names an atlas.
  EXPECT_GT(screenNames, 50u) << "the screens' names are in the table";
  // Comes last because it sums up the requests made above, including any whose result was not
  // looked at closely.
  EXPECT_EQ(SpriteLibrary::Instance().PlaceholderSummary(), "0 sprites drawn as placeholders");
}

TEST_F(ArtSetTest, EveryUnitIsDrawnFromTheSetInEveryClip) {
  // The chest is listed by hand; the other units get their names from a kind and a table id, such
  // as hero.10001.
  std::vector<std::string> units{"chest.stage"};
  for (const HeroMetaData& h : spec.Hero()) units.push_back("hero." + std::to_string(h.id));
  for (const BossMetaData& b : spec.Boss()) units.push_back("boss." + std::to_string(b.id));
  for (const MonsterPoolMetaData& m : spec.MonsterPool()) {
    for (int32_t id : {m.monster_1, m.monster_2, m.monster_3, m.monster_4}) {
      // A slot of 0 adds no unit. A monster that stands in several pools is listed, and checked,
      // once for each.
      if (id != 0) units.push_back("monster." + std::to_string(id));
    }
  }
  engine::AnimationClipLibrary& clips = engine::AnimationClipLibrary::Instance();
  for (const std::string& unit : units) {
    SCOPED_TRACE(unit);
    // Asked apart from the clips, because the loop over states says nothing about a unit that has
    // none.
    EXPECT_TRUE(engine::AnimationClipLibrary::HasArt(unit));
    for (const std::string& state : clips.StatesOf(unit)) {
      // The callback is what the library calls when the set has no frames for a state, so being
      // called at all is the failure. ADD_FAILURE is used since a fatal assertion cannot return
      // from a lambda that yields a value.
      engine::AnimationClip clip = clips.Clip(unit, state, [&](std::string_view) {
        ADD_FAILURE() << state << " falls back to the drawn figure";
        return std::vector<engine::SpritePtr>{};
      });
      // Without this, a clip with no frames would pass the loop below untested. It is fatal, so
      // the first empty clip also ends the check of the remaining units.
      ASSERT_FALSE(clip.frames.empty()) << state;
      for (const auto& f : clip.frames) ExpectArt(f, state);
    }
  }
}

TEST_F(ArtSetTest, EverySoundIdHasAFileOfTheSetOrIsListedSilentWithAReason) {
  std::string text = *ContentFiles::ReadText(std::string(TAVRIN_CONTENT_DIR) + "/art/art-ids.json");
  base::Json silent = base::Json::parse(text)["silent"];
  std::vector<std::string_view> all = SoundManager::EffectIds();
  for (std::string_view id : SoundManager::MusicIds()) all.push_back(id);
  // A lower bound on effects and music together, so that a list that came back short cannot pass
  // quietly.
  EXPECT_GE(all.size(), 49u);
  for (std::string_view id : all) {
    std::string file = ArtLibrary::Instance().SoundFile(id);
    if (file.empty()) {
      // Fatal, so that the reason below is read only for a key that exists.
      ASSERT_TRUE(silent.contains(std::string(id))) << id << " has no sound and no reason";
      EXPECT_FALSE(silent[std::string(id)].get<std::string>().empty()) << id;
      continue;
    }
    std::error_code ec;
    // With the error code a failed lookup gives false instead of throwing, and a directory at that
    // path fails as well.
    EXPECT_TRUE(fs::is_regular_file(file, ec)) << id << ": " << file;
  }
}

}  // namespace
