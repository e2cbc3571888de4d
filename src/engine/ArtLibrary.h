#pragma once
// Art and sound from a packaged free art set, read at run time from the package's own folder
// (nothing of it is copied into the repo). Two content tables drive it:
//   content/art/art-map.json  roles ("hero.warrior.attack", "bg.hills.sky", "sfx.sword") to
//                             files under the set's data root (one file or a list of frames);
//   content/art/art-ids.json  the game's ids to roles: "units" ("hero.10001" -> "hero.warrior"),
//                             "sprites" ("HeroProfile/profile_10001" -> a role) and "sounds"
//                             ("sfx_coin" -> "sfx.gold").
// The data root is the setting TAVRIN_ART_ROOT (environment; "off" turns the set off), else the
// Debian package's folder. Without the set every lookup answers "none" and callers keep their
// generated placeholders; tests run that way, or point Configure at a fixture folder.
//
// Unit sprites carry magenta team-colour markers; they are recoloured when loaded (heroes blue,
// monsters red) with the ranges of the set's team-colors.cfg, and monsters and bosses, which the
// set draws facing right, are mirrored to face the heroes. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

struct SDL_Surface;

namespace engine {

class ArtLibrary {
 public:
  enum class Team { None, Hero, Monster };
  static constexpr const char* kDebianRoot = "/usr/share/games/wesnoth/1.16";
  // World size of a unit frame: the set's 72-pixel frames are as large as the placeholders.
  static constexpr float kUnitPixelsPerUnit = 56.0f;

  static ArtLibrary& Instance();

  // Reads the maps and checks the data root; false (logged) when the set cannot be used.
  bool Configure(std::string dataRoot, const std::string& roleMapFile, const std::string& idMapFile);
  // From the settings and the content folder (what the first Instance() does).
  bool ConfigureDefault();
  void Disable();
  bool Available() const { return available_; }
  const std::string& DataRoot() const { return root_; }

  bool HasRole(std::string_view role) const;
  // The files of a role, as full paths; empty when there are none.
  std::vector<std::string> Files(std::string_view role) const;
  // The role the id table gives a sprite of the game ("" when none).
  std::string RoleForSprite(std::string_view atlas, std::string_view name) const;
  // The unit role of a game unit id ("hero.10004" -> "hero.mage"; "" when none).
  std::string UnitRole(std::string_view unitId) const;
  // The file of a sound effect the game plays by `id` ("" when the set has none).
  std::string SoundFile(std::string_view id) const;
  // Frame `index` of `role`, recoloured for `team` and mirrored for monsters (or as `mirror`
  // says: battle units turn by their node and want the set's own facing); nullptr without the
  // set. Its size is read at once and its pixels decoded on first use (Sprite::Pixels); small
  // sprites are kept, large ones (backdrops, portraits) only while something holds them.
  SpritePtr Load(std::string_view role, size_t index = 0, Team team = Team::None);
  SpritePtr Load(std::string_view role, size_t index, Team team, bool mirror);
  std::vector<SpritePtr> Frames(std::string_view role, Team team = Team::None);
  std::vector<SpritePtr> Frames(std::string_view role, Team team, bool mirror);
  // A stage's scenery by its background id: the painted sky, the far strip and the ground tiles.
  struct Backdrop {
    std::string sky, strip, ground;
  };
  const Backdrop* BackdropOf(int32_t backgroundId) const;
  // One surface of `width` x `height` pixels covered with the frames of `role` (hex ground tiles
  // in staggered columns, or side by side for a strip), made once and shared by every tile that
  // draws it (while something holds it, as large sprites are); nullptr without the set.
  SpritePtr Tiled(std::string_view role, int width, int height, bool hexes);

  // Which team a role's sprites are drawn for ("hero." -> Hero, "monster."/"boss." -> Monster).
  static Team TeamOf(std::string_view role);
  void Clear() { cache_.clear(), large_.clear(); }
  // Sprites of at least this many bytes of pixels are cached only while held.
  static constexpr float kLargeBytes = 256.0f * 1024.0f;

 private:
  ArtLibrary();
  void ReadTeamColours();
  // The cached sprite of `key` (`found` false when there is none; a failed load is cached as null).
  SpritePtr Cached(const std::string& key, bool& found) const;
  void Keep(const std::string& key, const SpritePtr& sprite);
  // The file's pixels in ARGB8888, recoloured for `team` and mirrored as asked; nullptr (logged)
  // when it does not decode.
  std::shared_ptr<SDL_Surface> Decode(const std::string& file, Team team, bool mirror) const;

  bool available_ = false;
  std::string root_;
  std::map<std::string, std::vector<std::string>, std::less<>> roles_;
  std::map<std::string, std::string, std::less<>> units_;
  std::map<std::string, std::string, std::less<>> sprites_;
  std::map<std::string, std::string, std::less<>> sounds_;
  std::map<int32_t, Backdrop> backdrops_;
  std::map<std::string, SpritePtr, std::less<>> cache_;
  std::map<std::string, std::weak_ptr<const Sprite>, std::less<>> large_;
  std::vector<uint32_t> markers_;  // 0xRRGGBB, the first is the reference shade
  uint32_t blue_[3] = {0x2E419B, 0xFFFFFF, 0x0F0F0F};  // mid, max, min
  uint32_t red_[3] = {0xFF0000, 0xFFFFFF, 0x000000};
};

}  // namespace engine
