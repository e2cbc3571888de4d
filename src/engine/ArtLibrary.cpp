/*
 * Maps game ids to roles and roles to image or sound files under an art root, and loads sprites
 * from them. Configure reads the two maps and the team colours and sets available_ last; until
 * then look-ups give empty results. Load goes from role to file to cache, and Decode recolours and
 * mirrors the pixels, often not until first use. Frames gathers a role's images, and Tiled paints
 * them into one larger image. Small sprites and known failures stay in cache_, while large_ only
 * finds sprites that something else still holds.
 */
#include "engine/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "base/Json.h"
#include "base/Log.h"
#include "engine/ImageDecoder.h"

namespace engine {
namespace {

// Binary mode keeps the bytes as they are. When the file can't be opened, out is left untouched.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// A relative path that stays inside the data root.
bool SafeRelative(const std::string& p) {
  // This is a plain text test, so a name such as "a..b.png" is refused as well.
  return !p.empty() && p.front() != '/' && p.find("..") == std::string::npos;
}

// Reads comma-separated base 16 numbers, ignoring blanks and empty items: "ff, ,10" gives 255 and
// 16. An item that isn't hexadecimal becomes 0, not an error.
std::vector<uint32_t> HexList(std::string_view text) {
  std::vector<uint32_t> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t comma = text.find(',', at);
    std::string item(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    // The cast matters: std::isspace is undefined for negative char values.
    item.erase(std::remove_if(item.begin(), item.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               item.end());
    if (!item.empty()) out.push_back(static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 16)));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  return out;
}

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// The set's own recolouring: shades darker than the reference move from the range's mid colour
// towards its min, lighter ones towards its max.
uint32_t Recolour(uint32_t marker, uint32_t reference, const uint32_t range[3]) {
  // The range is ordered mid, max, min. With a reference average of 100 and a marker average of 50
  // the ratio is 0.5, so a mid of 200 and a min of 0 give 100. The result carries no alpha; Decode
  // adds the pixel's own.
  auto avg = [](uint32_t c) {
    return static_cast<float>(Channel(c, 16) + Channel(c, 8) + Channel(c, 0)) / 3.0f;
  };
  float refAvg = avg(reference), oldAvg = avg(marker);
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    float mid = static_cast<float>(Channel(range[0], shift));
    float v;
    if (oldAvg <= refAvg) {
      float ratio = refAvg > 0.0f ? oldAvg / refAvg : 0.0f;
      v = ratio * mid + (1.0f - ratio) * static_cast<float>(Channel(range[2], shift));
    } else {
      float ratio = refAvg < 255.0f ? (255.0f - oldAvg) / (255.0f - refAvg) : 1.0f;
      v = ratio * mid + (1.0f - ratio) * static_cast<float>(Channel(range[1], shift));
    }
    // Adding 0.5 before the cast rounds to the nearest value instead of cutting down.
    out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f) << shift;
  }
  return out;
}

// The smallest square (inside the image where it can) around the pixels that are not clear.
Rect TrimmedSquare(SDL_Surface* s) {
  // The limits start inside out, so maxX still at -1 after the scan means nothing was found, and
  // the whole image is used.
  int minX = s->w, minY = s->h, maxX = -1, maxY = -1;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // Alpha of 16 or less counts as clear, so a faint haze doesn't widen the square.
      if ((row[x] >> 24) > 16) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
  }
  SDL_UnlockSurface(s);
  if (maxX < 0) return {0, 0, static_cast<float>(s->w), static_cast<float>(s->h)};
  // The difference is one less than the pixel count, so adding 3 leaves a pixel of margin on each
  // side. Columns 10 to 19 give side 12, placed at 9 to cover 9 to 20. The shorter image side caps
  // it, which keeps the upper limit in the clamp from going negative.
  const int side = std::min(std::max(maxX - minX, maxY - minY) + 3, std::min(s->w, s->h));
  auto place = [side](int lo, int hi, int limit) { return std::clamp((lo + hi + 1 - side) / 2, 0, limit - side); };
  return {static_cast<float>(place(minX, maxX, s->w)), static_cast<float>(place(minY, maxY, s->h)),
          static_cast<float>(side), static_cast<float>(side)};
}

// The pixel size an image file's header gives (PNG or JPEG), without decoding it.
bool HeaderSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer would otherwise hand trailing zero bytes to the header parser.
  head.resize(static_cast<size_t>(in.gcount()));
  return ImageDecoder::HeaderSize(head, width, height) && width > 0 && height > 0 &&
         width <= ImageDecoder::kMaxSide && height <= ImageDecoder::kMaxSide;
}

}  // namespace

ArtLibrary& ArtLibrary::Instance() {
  static ArtLibrary library;
  return library;
}

ArtLibrary::ArtLibrary() { ConfigureDefault(); }

bool ArtLibrary::ConfigureDefault() {
  const char* setting = std::getenv("TAVRIN_ART_ROOT");
  // An unset and an empty variable both select the built-in root, while "off" turns the art set
  // off.
  std::string root = setting && *setting ? setting : kDebianRoot;
  if (root == "off") {
    Disable();
    return false;
  }
  std::string content = std::string(TAVRIN_CONTENT_DIR) + "/art/";
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    // The warning is given only for a root that was asked for; a missing built-in root passes
    // quietly.
    if (setting && *setting) base::Log::Warning("ArtLibrary: no art set at " + root + "; placeholders are drawn");
    Disable();
    return false;
  }
  return Configure(root, content + "art-map.json", content + "art-ids.json");
}

// Empties the look-ups and caches. Sprites already handed out live on through their shared
// pointers.
void ArtLibrary::Disable() {
  available_ = false;
  roles_.clear(), units_.clear(), sprites_.clear(), sounds_.clear(), cache_.clear(), large_.clear();
  backdrops_.clear();
}

bool ArtLibrary::Configure(std::string dataRoot, const std::string& roleMapFile,
                           const std::string& idMapFile) {
  // Starting from the disabled state means that a failed read below leaves the library off, not
  // half filled with the previous set.
  Disable();
  root_ = std::move(dataRoot);
  std::string text, error;
  base::Json roles, ids;
  if (!ReadFile(roleMapFile, text) || !base::ParseJson(text, roles, &error) || !roles.is_object()) {
    base::Log::Warning("ArtLibrary: cannot read the role map " + roleMapFile + " " + error);
    return false;
  }
  if (!ReadFile(idMapFile, text) || !base::ParseJson(text, ids, &error) || !ids.is_object()) {
    base::Log::Warning("ArtLibrary: cannot read the id map " + idMapFile + " " + error);
    return false;
  }
  for (auto it = roles.begin(); it != roles.end(); ++it) {
    if (it.key().empty() || it.key().front() == '_') continue;
    std::vector<std::string> files;
    auto add = [&](const base::Json& v) {
      // Bad paths are dropped one by one. A role left without files isn't stored, so HasRole is
      // false for it.
      if (v.is_string() && SafeRelative(v.get<std::string>())) files.push_back(v.get<std::string>());
    };
    if (it->is_array()) {
      for (const auto& v : *it) add(v);
    } else {
      add(*it);
    }
    if (!files.empty()) roles_[it.key()] = std::move(files);
  }
  auto table = [&](const char* key, std::map<std::string, std::string, std::less<>>& out) {
    if (!ids.contains(key) || !ids[key].is_object()) return;
    for (auto it = ids[key].begin(); it != ids[key].end(); ++it) {
      if (it->is_string()) out[it.key()] = it->get<std::string>();
    }
  };
  table("units", units_);
  table("sprites", sprites_);
  table("sounds", sounds_);
  if (ids.contains("backgrounds") && ids["backgrounds"].is_object()) {
    for (auto it = ids["backgrounds"].begin(); it != ids["backgrounds"].end(); ++it) {
      if (!it->is_object()) continue;
      char* end = nullptr;
      long id = std::strtol(it.key().c_str(), &end, 10);
      // The whole key must be a number: "12" is taken, while "12a" and an empty key are skipped.
      if (end == it.key().c_str() || *end != '\0') continue;
      auto text = [&](const char* key) {
        return it->contains(key) && (*it)[key].is_string() ? (*it)[key].get<std::string>() : std::string();
      };
      backdrops_[static_cast<int32_t>(id)] = {text("sky"), text("strip"), text("ground")};
    }
  }
  ReadTeamColours();
  available_ = true;
  base::Log::Info("ArtLibrary: art set at " + root_ + " (" + std::to_string(roles_.size()) + " roles)");
  return true;
}

// Reads the marker shades and the blue and red ranges line by line. If the file is missing,
// markers_ stays empty and Decode leaves colours alone.
void ArtLibrary::ReadTeamColours() {
  markers_.clear();
  std::ifstream in(root_ + "/data/core/team-colors.cfg");
  std::string line, range;
  while (std::getline(in, line)) {
    size_t s = line.find_first_not_of(" \t");
    if (s == std::string::npos) continue;
    std::string_view l = std::string_view(line).substr(s);
    if (l.starts_with("magenta=")) markers_ = HexList(l.substr(8));
    if (l.starts_with("id=")) range = std::string(l.substr(3));
    // An rgb= line belongs to the id= line before it, so their order matters. Fewer than three
    // values leave the old range in place.
    if (l.starts_with("rgb=") && (range == "blue" || range == "red")) {
      std::vector<uint32_t> v = HexList(l.substr(4));
      if (v.size() >= 3) std::copy_n(v.begin(), 3, range == "blue" ? blue_ : red_);
      range.clear();
    }
  }
}

bool ArtLibrary::HasRole(std::string_view role) const { return available_ && roles_.count(role) > 0; }

// Returns nothing when the set is off or the role is unknown, and that is how Load and Frames come
// to stop in those cases.
std::vector<std::string> ArtLibrary::Files(std::string_view role) const {
  std::vector<std::string> out;
  if (!available_) return out;
  if (auto it = roles_.find(role); it != roles_.end()) {
    for (const auto& f : it->second) out.push_back(root_ + "/" + f);
  }
  return out;
}

std::string ArtLibrary::RoleForSprite(std::string_view atlas, std::string_view name) const {
  if (!available_) return {};
  // By atlas and name, else by the name alone (the screens' icons, whichever atlas asks).
  std::string key = std::string(atlas) + "/" + std::string(name);
  auto it = sprites_.find(key);
  if (it == sprites_.end()) it = sprites_.find(name);
  return it == sprites_.end() ? std::string() : it->second;
}

std::string ArtLibrary::UnitRole(std::string_view unitId) const {
  if (!available_) return {};
  auto it = units_.find(unitId);
  return it == units_.end() ? std::string() : it->second;
}

// Goes from sound id to role to files and takes the first; further files of the role are not used
// here.
std::string ArtLibrary::SoundFile(std::string_view id) const {
  auto it = available_ ? sounds_.find(id) : sounds_.end();
  if (it == sounds_.end()) return {};
  std::vector<std::string> files = Files(it->second);
  return files.empty() ? std::string() : files.front();
}

// The pointer leads into backdrops_, so Configure or Disable makes it invalid.
const ArtLibrary::Backdrop* ArtLibrary::BackdropOf(int32_t backgroundId) const {
  if (!available_) return nullptr;
  auto it = backdrops_.find(backgroundId);
  return it == backdrops_.end() ? nullptr : &it->second;
}

SpritePtr ArtLibrary::Tiled(std::string_view role, int width, int height, bool hexes) {
  // At four bytes a pixel, the largest size allowed here takes 128 MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 4096) return nullptr;
  std::string key = "tiled:" + std::string(role) + "#" + std::to_string(width) + "x" + std::to_string(height) +
                    (hexes ? "h" : "");
  bool found = false;
  // A null sprite with found set is a failure remembered from before, so found is tested and not
  // the pointer.
  if (SpritePtr s = Cached(key, found); found) return s;
  std::vector<SpritePtr> frames = Frames(role, Team::None, false);
  if (frames.empty()) {
    cache_[key] = nullptr;
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  // A fixed pattern of the variants, so the ground does not look stamped.
  uint32_t pick = 2166136261u;
  // The state starts from the same value on each call, so a picture dropped from the cache comes
  // back with the same pattern. The unsigned multiplication wraps by design of the language.
  auto next = [&] {
    pick = (pick ^ 0x9E37u) * 16777619u;
    return frames[(pick >> 8) % frames.size()];
  };
  const SpritePtr& first = frames.front();
  // At least 1 in each direction, or the loops below would never advance and the scaling would
  // divide by zero.
  const int fw = std::max(1, static_cast<int>(first->region.width));
  const int fh = std::max(1, static_cast<int>(first->region.height));
  if (hexes) {
    // Hexes: columns three quarters of a tile apart, every other one half a tile lower.
    const int step = std::max(1, fw * 3 / 4);
    for (int col = -1; col * step < width; ++col) {
      // Starting a column to the left and half a tile up covers the edges. For 72 by 72 tiles the
      // columns are at -54, 0, 54 and so on, and odd ones begin at y = -36.
      for (int y = (col & 1) ? -fh / 2 : 0; y < height; y += fh) {
        SpritePtr f = next();
        SDL_Rect at{col * step, y, fw, fh};
        // A variant without pixels is skipped, leaving its place clear. The blit uses only the
        // position in the rectangle, not its size.
        if (SDL_Surface* px = f->Pixels()) SDL_BlitSurface(px, nullptr, out, &at);
      }
    }
  } else {
    // A strip: frames side by side, scaled to the height, overlapping a little.
    const int w = std::max(1, fw * height / fh);
    // A 100 by 50 frame at height 100 becomes 200 wide and is repeated each 175 pixels, so
    // neighbours share 25.
    for (int x = 0; x < width; x += std::max(1, w * 7 / 8)) {
      SpritePtr f = next();
      SDL_Rect at{x, 0, w, height};
      if (SDL_Surface* px = f->Pixels()) SDL_BlitScaled(px, nullptr, out, &at);
    }
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->atlas = "art";
  sprite->name = key;
  sprite->region = {0, 0, static_cast<float>(width), static_cast<float>(height)};
  // From here the sprite owns the surface and frees it with SDL's own function, not delete.
  sprite->surface = std::shared_ptr<SDL_Surface>(out, [](SDL_Surface* p) { SDL_FreeSurface(p); });
  Keep(key, sprite);
  return sprite;
}

ArtLibrary::Team ArtLibrary::TeamOf(std::string_view role) {
  // Tested first, because a role such as "hero.x.portrait" would otherwise match the hero prefix
  // and be recoloured.
  if (role.ends_with(".portrait")) return Team::None;
  if (role.starts_with("hero.")) return Team::Hero;
  if (role.starts_with("monster.") || role.starts_with("boss.")) return Team::Monster;
  return Team::None;
}

SpritePtr ArtLibrary::Load(std::string_view role, size_t index, Team team) {
  // Without an explicit choice, only monsters are mirrored.
  return Load(role, index, team, team == Team::Monster);
}

// Sets found apart from the result, since a cached null is a valid answer. A large sprite that
// nobody holds any more counts as not found and is loaded again.
SpritePtr ArtLibrary::Cached(const std::string& key, bool& found) const {
  found = true;
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (auto it = large_.find(key); it != large_.end()) {
    if (SpritePtr s = it->second.lock()) return s;
  }
  found = false;
  return nullptr;
}

void ArtLibrary::Keep(const std::string& key, const SpritePtr& sprite) {
  // Large images (backdrops, portraits) are kept only while something shows them; the rest are
  // small and likely drawn again, so they stay.
  if (sprite && sprite->region.width * sprite->region.height * 4.0f >= kLargeBytes) {
    large_[key] = sprite;
    cache_.erase(key);
  } else {
    cache_[key] = sprite;
  }
}

std::shared_ptr<SDL_Surface> ArtLibrary::Decode(const std::string& file, Team team, bool mirror) const {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) {
    base::Log::Warning("ArtLibrary: cannot load " + file + ": " + IMG_GetError());
    return nullptr;
  }
  // A fixed 32-bit layout lets the loops below read a pixel as one number with red at bit 16,
  // whatever the file's format.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return nullptr;
  if (team != Team::None || mirror) {
    std::unordered_map<uint32_t, uint32_t> swap;
    // Teams other than Hero select red, but for Team::None the swap table stays empty and no pixel
    // is recoloured.
    const uint32_t* range = team == Team::Hero ? blue_ : red_;
    // Most of a frame is clear, and the set's markers are shades with red over green: such
    // pixels are skipped without a look-up (only when every marker is such a shade).
    bool redOverGreen = true;
    if (team != Team::None && !markers_.empty()) {
      for (uint32_t m : markers_) {
        // The first marker is the reference shade, so unless it is black it lands exactly on the
        // range's mid colour.
        swap[m] = Recolour(m, markers_.front(), range);
        if (((m >> 16) & 0xFF) <= ((m >> 8) & 0xFF)) redOverGreen = false;
      }
    }
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
      // Rows are found by pitch in bytes, as a surface may pad each row beyond its width.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
      if (!swap.empty()) {
        for (int x = 0; x < argb->w; ++x) {
          const uint32_t px = row[x];
          if ((px >> 24) == 0) continue;
          if (redOverGreen && ((px >> 16) & 0xFF) <= ((px >> 8) & 0xFF)) continue;
          // Only exact matches of the colour are swapped, and the pixel keeps its alpha so soft
          // edges survive.
          if (auto it = swap.find(px & 0xFFFFFF); it != swap.end()) row[x] = (px & 0xFF000000u) | it->second;
        }
      }
      if (mirror) std::reverse(row, row + argb->w);
    }
    SDL_UnlockSurface(argb);
  }
  return std::shared_ptr<SDL_Surface>(argb, [](SDL_Surface* s) { SDL_FreeSurface(s); });
}

SpritePtr ArtLibrary::Load(std::string_view role, size_t index, Team team, bool mirror) {
  std::vector<std::string> files = Files(role);
  if (index >= files.size()) return nullptr;
  const std::string& file = files[index];
  // The key is made from the file, not the role, so roles naming the same file share a sprite.
  // Team and mirroring are part of it because they change the pixels.
  std::string key = file + "#" + std::to_string(static_cast<int>(team)) + (mirror ? "m" : "");
  bool found = false;
  if (SpritePtr s = Cached(key, found); found) return s;
  auto sprite = std::make_shared<Sprite>();
  sprite->atlas = "art";
  sprite->name = std::string(role) + (index ? "#" + std::to_string(index) : "");
  if (team != Team::None) sprite->pixelsPerUnit = kUnitPixelsPerUnit;
  // The size comes from the file's header and the pixels on first use; item icons, which show
  // the square around what they draw, need their pixels now.
  int w = 0, h = 0;
  if (!role.starts_with("icon.") && HeaderSize(file, w, h)) {
    sprite->region = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    // The callback copies its arguments but holds a plain pointer to this library, which must
    // outlive sprites not yet decoded. A file that fails to decode shows up on first use, not as a
    // null result here.
    sprite->decode = [this, file, team, mirror] { return Decode(file, team, mirror); };
  } else {
    sprite->surface = Decode(file, team, mirror);
    if (!sprite->surface) {
      // Remembering the failure avoids another attempt and another warning until the caches are
      // cleared.
      cache_[key] = nullptr;
      return nullptr;
    }
    SDL_Surface* argb = sprite->surface.get();
    sprite->region = {0, 0, static_cast<float>(argb->w), static_cast<float>(argb->h)};
    if (role.starts_with("icon.")) sprite->region = TrimmedSquare(argb);
  }
  Keep(key, sprite);
  return sprite;
}

std::vector<SpritePtr> ArtLibrary::Frames(std::string_view role, Team team) {
  return Frames(role, team, team == Team::Monster);
}

std::vector<SpritePtr> ArtLibrary::Frames(std::string_view role, Team team, bool mirror) {
  std::vector<SpritePtr> out;
  size_t n = Files(role).size();
  for (size_t i = 0; i < n; ++i) {
    // Images that fail to load are left out, so a position in the result may differ from the
    // file's index in the role.
    if (SpritePtr s = Load(role, i, team, mirror)) out.push_back(std::move(s));
  }
  return out;
}

}  // namespace engine
