#pragma once
// Sprites by atlas and name. content/art/<atlas>/<name>.png (or .jpg) is loaded with SDL_image
// when it exists; otherwise a placeholder is generated so every screen still draws: its shape
// and colour come from a hash of the name and it carries a short label (the last part of the
// name). Between the two, a sprite that the art set's id table maps (ArtLibrary) comes from the
// installed art set, or is an icon of our own drawn in code (IconPainter) where the table says so.
// Sprites are cached; the same atlas and name give the same object (large ones while something
// holds them; art is decoded on first use, see Sprite::Pixels). Every placeholder handed out
// is noted by name, so the game can say at exit what it drew without art. Main thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  static SpriteLibrary& Instance();

  SpritePtr Get(std::string_view atlas, std::string_view name);
  // Where image files are looked for (default: the build's content folder, art/ below it).
  void SetArtDir(std::string dir);
  const std::string& ArtDir() const { return artDir_; }
  void Clear() { cache_.clear(), large_.clear(); }

  // A generated stand-in was handed out for `name` ("atlas/name"); the names noted so far.
  void NotePlaceholder(std::string name);
  const std::set<std::string>& PlaceholderNames() const { return placeholders_; }
  // One line: "<n> sprites drawn as placeholders: a, b, ...".
  std::string PlaceholderSummary() const;
  void ClearPlaceholderNames() { placeholders_.clear(); }

  // The generated stand-in (also what a missing file gives).
  static SpritePtr MakePlaceholder(std::string_view atlas, std::string_view name, int size = 128);
  // The label a placeholder shows for `name`.
  static std::string PlaceholderLabel(std::string_view name);
  static uint32_t Hash(std::string_view text);
  // A soft round glow, white with alpha falling to the edge (the particles' default spark).
  static SpritePtr Glow();

 private:
  SpriteLibrary();
  std::string artDir_;
  std::map<std::pair<std::string, std::string>, SpritePtr> cache_;
  std::map<std::pair<std::string, std::string>, std::weak_ptr<const Sprite>> large_;
  std::set<std::string> placeholders_;
};

}  // namespace engine
