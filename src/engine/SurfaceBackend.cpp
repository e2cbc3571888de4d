/*
 * Draws lists of commands into one ARGB surface in memory. Render repaints it all; RenderChanges
 * compares the list with the one before on a grid of tiles, finds the last opaque command over
 * each tile, and repaints the tiles that may differ. Both go through DrawRegion, which sets the
 * clip and picks the fill, sprite, text or quad routine. These share caches of glyphs, altered
 * sprite copies and row extents. A routine must give a pixel the same colour however the clip cuts
 * its shape, or partial repaints would not match a full one.
 */
#include "engine/SurfaceBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>

#include "base/Log.h"

namespace engine {
namespace {

// Values a little under 1 still round to 255: 0.999 * 255 + 0.5 is 255.2. Opaque counts on this
// for sprites, while flat boxes are tested against 1.0f itself.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The alpha byte is left at zero; callers that write pixels add 0xFF000000.
Uint32 Rgb(Color c) { return (Uint32{Byte(c.r)} << 16) | (Uint32{Byte(c.g)} << 8) | Byte(c.b); }

// Rounds both edges rather than the width, so that touching rects share an edge. With x 0.4 and
// width 10.2 the right edge is 11, and a rect starting at 10.6 starts at 11 too. Negative sizes
// become zero.
SDL_Rect ToPixels(const Rect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.width));
  int y1 = static_cast<int>(std::lround(r.y + r.height));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// x / 255 in both 16-bit lanes of `x` (each at most 255 * 255), exactly.
inline Uint32 Div255Lanes(Uint32 x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Source-over blend of one ARGB pixel with a colour already multiplied by its coverage a:
// `rb` = (r * a) << 16 | b * a, `ag` = (a * 255) << 16 | g * a, `ia` = 255 - a. Two channels
// are worked at once; each result is the exact quotient Blend gives.
inline Uint32 BlendPremul(Uint32 dst, Uint32 rb, Uint32 ag, Uint32 ia) {
  // Each lane's sum is at most 255 * 255 = 65025, so it fits in 16 bits and does not carry into
  // its neighbour. An opaque pixel stays opaque: 255 * ia + 255 * a is 65025, which divides to
  // 255.
  const Uint32 lo = (dst & 0x00FF00FFu) * ia + rb;
  const Uint32 hi = ((dst >> 8) & 0x00FF00FFu) * ia + ag;
  return (Div255Lanes(hi) << 8) | Div255Lanes(lo);
}

// Source-over blend of one ARGB pixel with colour (r, g, b) at coverage a (0..255): each
// channel (c * a + under * (255 - a)) / 255, alpha a + under * (255 - a) / 255.
inline Uint32 Blend(Uint32 dst, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  return BlendPremul(dst, ((r * a) << 16) | (b * a), ((a * 255) << 16) | (g * a), 255 - a);
}

// Appends `v` in decimal (no allocation once `to` has grown).
void AppendNumber(std::string& to, uint64_t v) {
  // The largest 64-bit number has 20 digits, so the conversion cannot run out of room.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  to.append(digits, end);
}

// Sets every pixel of `area` (inside the surface) to `colour`. SDL's own fill is slow for the
// narrow runs of tiles drawn here.
void FillPixels(SDL_Surface* s, const SDL_Rect& area, Uint32 colour) {
  // Neither the clip rect nor the surface's edges are checked here, so the caller must cut `area`
  // first and hold the lock.
  auto* px = static_cast<Uint32*>(s->pixels);
  // Rows can be padded, so the step from row to row comes from the pitch and not from the width.
  const int pitch = s->pitch / 4;
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* row = px + y * pitch + area.x;
    int x = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    // The unaligned store is needed because a run may start at any x.
    for (; x + 4 <= area.w; x += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
#endif
    for (; x < area.w; ++x) row[x] = colour;
  }
}

// Blends every pixel of `area` (inside the surface) with colour (r, g, b) at coverage a, as
// Blend does, four pixels at a time where the processor can.
void BlendPixels(SDL_Surface* s, const SDL_Rect& area, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  const Uint32 rb = ((r * a) << 16) | (b * a), ag = ((a * 255) << 16) | (g * a), ia = 255 - a;
  auto* px = static_cast<Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
#if defined(__SSE2__)
  // Each channel in a 16-bit lane: (under * (255 - a) + c * a) / 255, the quotient taken as
  // Div255Lanes does (every sum is at most 255 * 255).
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  // The casts to short keep the bit pattern. The multiply takes the low 16 bits, which are the
  // same for signed and unsigned values, and the sums stay under 65536.
  const __m128i under = _mm_set1_epi16(static_cast<short>(ia));
  // The arguments run from the highest lane down: alpha, red, green, blue, for two pixels. Alpha
  // uses 255 as its colour, so coverage adds to it as it does in Blend.
  const __m128i over = _mm_set_epi16(static_cast<short>(a * 255), static_cast<short>(r * a), static_cast<short>(g * a),
                                     static_cast<short>(b * a), static_cast<short>(a * 255), static_cast<short>(r * a),
                                     static_cast<short>(g * a), static_cast<short>(b * a));
  auto mix = [&](__m128i lanes) {
    lanes = _mm_add_epi16(_mm_mullo_epi16(lanes, under), over);
    // For the largest sum, 65025 + 1 + 254 is 65280, and the shift by 8 gives 255.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lanes, one), _mm_srli_epi16(lanes, 8)), 8);
  };
#endif
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* row = px + y * pitch + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      // Bytes are widened to 16 bits for the arithmetic and packed back. The pack clamps at 255,
      // which the quotients do not pass.
      const __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(four, zero)), mix(_mm_unpackhi_epi8(four, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), mixed);
    }
#endif
    // Pixels left over at the end of the row, or the whole row without SSE2. Both paths give the
    // same quotients, so no seam shows where they meet.
    for (; x < area.w; ++x) row[x] = BlendPremul(row[x], rb, ag, ia);
  }
}

// Adds colour (r, g, b) at coverage a (0..255) to one ARGB pixel.
inline Uint32 Add(Uint32 dst, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  // Each channel stops at 255 instead of wrapping into the next one, and the alpha under it is
  // kept. Adding 100 at coverage 128 to 200 gives 200 + 50 = 250.
  Uint32 dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
  dr = std::min<Uint32>(255, dr + r * a / 255);
  dg = std::min<Uint32>(255, dg + g * a / 255);
  db = std::min<Uint32>(255, db + b * a / 255);
  return (dst & 0xFF000000u) | (dr << 16) | (dg << 8) | db;
}

}  // namespace

SurfaceBackend::SurfaceBackend() = default;

SurfaceBackend::~SurfaceBackend() {
  // Both maps hold plain surface pointers that this object owns. Surfaces belonging to sprites are
  // not stored in them as pixels, so nothing is freed twice.
  for (auto& [k, s] : glyphs_) SDL_FreeSurface(s);
  for (auto& [k, v] : variants_) SDL_FreeSurface(v.pixels);
  if (target_) SDL_FreeSurface(target_);
}

// Makes the target fit the size and trims the glyph cache. Both entry points call it before
// drawing and give up on false; a failed surface leaves target_ null, so the next call tries
// again.
bool SurfaceBackend::Prepare(int width, int height) {
  if (!target_ || target_->w != width || target_->h != height) {
    if (target_) SDL_FreeSurface(target_);
    // The new surface has none of the last frame's pixels, so a comparison with that frame must
    // not be used to keep any.
    lastValid_ = false;
    target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target_) {
      base::Log::Error(std::string("SurfaceBackend: cannot make a surface: ") + SDL_GetError());
      return false;
    }
    // Every pixel of the target stays opaque (the clear colour and each way of drawing keep
    // alpha at 255), so what an opaque command draws never depends on what was under it.
    SDL_FillRect(target_, nullptr, 0xFF000000u);
  }
  // Emptied between frames, when no drawing holds a pointer into the cache. Outlined copies live
  // in the same map and go with it.
  if (glyphs_.size() > 4096) {
    for (auto& [k, s] : glyphs_) SDL_FreeSurface(s);
    glyphs_.clear();
  }
  return true;
}

void SurfaceBackend::Render(const std::vector<DrawCommand>& commands, int width, int height,
                            Color clear) {
  width = std::max(1, width), height = std::max(1, height);
  if (!Prepare(width, height)) return;
  // This way of drawing records no covers or bounds, so the next RenderChanges has to repaint
  // everything.
  lastValid_ = false;
  last_.clear(), lastBounds_.clear();
  // Null bounds and a first index of -1 mean that no command is skipped for its place and the
  // clear colour goes down first.
  DrawRegion(commands, nullptr, {0, 0, width, height}, -1, clear);
}

namespace {

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SamePieces(const TextLayoutResult* a, const TextLayoutResult* b) {
  // The same layout object counts as unchanged without a look inside, so a layout must not be
  // edited in place once it has been drawn. Different objects with equal pieces count as the same
  // too, which spares a repaint when text is laid out again.
  if (a == b) return true;
  if (!a || !b || a->pieces.size() != b->pieces.size()) return false;
  for (size_t i = 0; i < a->pieces.size(); ++i) {
    const TextPiece& p = a->pieces[i];
    const TextPiece& q = b->pieces[i];
    if (p.font != q.font || p.x != q.x || p.y != q.y || !SameColor(p.color, q.color) || p.text != q.text) return false;
  }
  return true;
}

// Tiles of the damage grid, in target pixels.
constexpr int kTile = 32;

}  // namespace

// Says whether two commands paint the same pixels. Any field that a drawing routine starts to read
// must be compared here as well, or a change in it would leave old pixels on the target.
bool SurfaceBackend::SameDraw(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind || !SameRect(a.rect, b.rect) || !SameColor(a.color, b.color) || a.clipped != b.clipped ||
      (a.clipped && !SameRect(a.clip, b.clip)) || a.sprite != b.sprite || a.fill != b.fill ||
      a.fillAmount != b.fillAmount || a.fillOrigin != b.fillOrigin || a.fillClockwise != b.fillClockwise ||
      a.flash != b.flash || a.flipX != b.flipX || a.rotation != b.rotation || a.size.x != b.size.x ||
      a.size.y != b.size.y || a.blend != b.blend) {
    return false;
  }
  // The remaining fields are read by the text routines alone.
  if (a.kind != DrawKind::Text) return true;
  return SamePieces(a.text.get(), b.text.get()) && SameColor(a.shadowColor, b.shadowColor) &&
         a.shadowOffset.x == b.shadowOffset.x && a.shadowOffset.y == b.shadowOffset.y &&
         SameColor(a.outlineColor, b.outlineColor) && a.outlineWidth == b.outlineWidth;
}

// The pixels a command may touch, cut to its clip, or an empty region. RenderChanges marks tiles
// by it and DrawRegion skips commands by it, so it may be too large but not too small.
SurfaceBackend::Region SurfaceBackend::Bounds(const DrawCommand& c) {
  float x0 = c.rect.x, y0 = c.rect.y, x1 = c.rect.x + c.rect.width, y1 = c.rect.y + c.rect.height;
  const bool turned = c.rotation != 0.0f && c.size.x > 0.0f && c.size.y > 0.0f;
  if (c.kind == DrawKind::Text && c.text && !turned) {
    // The glyphs, their shadow and outline, wherever the layout put them (and a little more for
    // the glyphs' overhang).
    const float outline = c.outlineColor.a > 0.0f ? std::ceil(c.outlineWidth) : 0.0f;
    // An outline of 1.5 rounds up to 2, and with a shadow offset of (1, -4) the pad is 3 + 2 + 4 =
    // 9 on each side.
    const float pad = 3.0f + outline + std::max(std::fabs(c.shadowOffset.x), std::fabs(c.shadowOffset.y));
    for (const TextPiece& p : c.text->pieces) {
      x0 = std::min(x0, c.rect.x + p.x - pad), y0 = std::min(y0, c.rect.y + p.y - pad);
      x1 = std::max(x1, c.rect.x + p.x + p.width + pad), y1 = std::max(y1, c.rect.y + p.y + p.height + pad);
    }
  }
  // Rounding of the drawing's own pixel rects stays within a pixel.
  int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
  int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
  if (c.clipped) {
    // Rounded by the same function as in DrawRegion, so bounds and drawing agree on the clip's
    // edge.
    SDL_Rect clip = ToPixels(c.clip);
    ix0 = std::max(ix0, clip.x), iy0 = std::max(iy0, clip.y);
    ix1 = std::min(ix1, clip.x + clip.w), iy1 = std::min(iy1, clip.y + clip.h);
  }
  if (ix1 <= ix0 || iy1 <= iy0) return {};
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

const std::vector<SurfaceBackend::Region>& SurfaceBackend::RenderChanges(const std::vector<DrawCommand>& commands,
                                                                         int width, int height, Color clear) {
  // The copy leaves the caller's list as it was; the other overload takes the list away.
  return RenderChanges(std::vector<DrawCommand>(commands), width, height, clear);
}

// Works in four steps: find each tile's cover, mark the tiles that may differ, join them into
// regions, and draw each region from its cover on. The list is then swapped with the stored one,
// so the caller's vector holds the earlier frame's commands. The returned regions stay valid until
// the next call.
const std::vector<SurfaceBackend::Region>& SurfaceBackend::RenderChanges(std::vector<DrawCommand>&& commands,
                                                                         int width, int height, Color clear) {
  regions_.clear();
  width = std::max(1, width), height = std::max(1, height);
  if (!Prepare(width, height)) return regions_;
  // Rounded up, so a width of 100 gives four columns, the last one 4 pixels wide.
  const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
  const size_t tiles = static_cast<size_t>(cols * rows);
  std::vector<Region>& bounds = bounds_;
  bounds.clear();
  bounds.reserve(commands.size());
  // The last opaque command that covers each whole tile: what lies under it never shows there.
  std::vector<int>& cover = cover_;
  cover.assign(tiles, -1);
  for (size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    // Added before any `continue`, so that bounds[i] belongs to commands[i].
    bounds.push_back(Bounds(c));
    SDL_Rect box = ToPixels(c.rect);
    if (c.clipped) {
      SDL_Rect clip = ToPixels(c.clip);
      if (!SDL_IntersectRect(&box, &clip, &box)) continue;
    }
    // The first edge rounds up and the last down, which leaves the tiles wholly inside: a box from
    // 10 to 100 covers columns 1 and 2.
    const int c0 = std::max(0, (box.x + kTile - 1) / kTile), r0 = std::max(0, (box.y + kTile - 1) / kTile);
    const int c1 = std::min(cols, (box.x + box.w) / kTile), r1 = std::min(rows, (box.y + box.h) / kTile);
    // The last column and row may be cut by the target's edge: they count when the box covers
    // the part inside.
    const int xe = cols - 1, ye = rows - 1;
    // At width 100 the last column starts at 96 and is cut short. A box from 40 to 100 covers all
    // that is visible of it, though the division above leaves it out.
    const bool coversRight = box.x + box.w >= width && (xe * kTile) >= box.x;
    const bool coversBottom = box.y + box.h >= height && (ye * kTile) >= box.y;
    const bool anyTile = ((c1 > c0 || coversRight) && (r1 > r0 || coversBottom)) && box.w > 0 && box.h > 0;
    // Opaque comes last because it may decode an image and scan its pixels.
    if (!anyTile || !Opaque(c)) continue;
    for (int y = r0; y < r1; ++y) {
      // Later commands overwrite earlier ones, so the topmost cover is what remains.
      for (int x = c0; x < c1; ++x) cover[static_cast<size_t>(y * cols + x)] = static_cast<int>(i);
    }
    if (coversRight) {
      for (int y = r0; y < (coversBottom ? rows : r1); ++y) cover[static_cast<size_t>(y * cols + xe)] = static_cast<int>(i);
    }
    if (coversBottom) {
      for (int x = c0; x < (coversRight ? cols : c1); ++x) cover[static_cast<size_t>(ye * cols + x)] = static_cast<int>(i);
    }
  }
  std::vector<uint8_t>& dirty = dirty_;
  dirty.assign(tiles, 0);
  if (!lastValid_ || !SameColor(clear, lastClear_) || lastCover_.size() != tiles) {
    // There is no earlier frame to compare with, or its clear colour or grid differs.
    std::fill(dirty.begin(), dirty.end(), 1);
  } else {
    // A tile keeps its pixels when the same box covers it in both frames and every command
    // drawn over that box is the same at its index in both lists; so only the bounds of the
    // commands that differ (old and new) count, where no box covers them.
    for (size_t t = 0; t < tiles; ++t) dirty[t] = cover[t] != lastCover_[t];
    // A flat box that moved but kept its colour paints the tiles it covers in both frames alike.
    int sameBox = -1;
    // Marks the tiles under `r` where command `index` lies at or above the cover in `over`.
    // Anything lower is hidden there, so its change cannot be seen.
    auto mark = [&](const Region& r, int index, const std::vector<int>& over) {
      // A region fully outside must leave here, or the clamps below would move it onto an edge
      // tile.
      if (r.w <= 0 || r.h <= 0 || r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= width || r.y >= height) return;
      // The last pixel is x + w - 1: a region at 32 with width 32 stays in column 1.
      const int c0 = std::clamp(r.x / kTile, 0, cols - 1), c1 = std::clamp((r.x + r.w - 1) / kTile, 0, cols - 1);
      const int r0 = std::clamp(r.y / kTile, 0, rows - 1), r1 = std::clamp((r.y + r.h - 1) / kTile, 0, rows - 1);
      for (int y = r0; y <= r1; ++y) {
        for (int x = c0; x <= c1; ++x) {
          const size_t t = static_cast<size_t>(y * cols + x);
          // The exception holds where the box is the cover in both frames: it is opaque and its
          // colour is the same, so moving its edges elsewhere leaves this tile alone.
          if (index >= over[t] && !(index == sameBox && cover[t] == index && lastCover_[t] == index)) dirty[t] = 1;
        }
      }
    };
    // Commands are paired by index. One inserted near the front shifts all the later ones, and
    // each pair that then differs gets repainted.
    const size_t common = std::min(commands.size(), last_.size());
    for (size_t i = 0; i < common; ++i) {
      if (!SameDraw(commands[i], last_[i])) {
        const DrawCommand &a = commands[i], &b = last_[i];
        sameBox = a.kind == DrawKind::Rect && b.kind == DrawKind::Rect && SameColor(a.color, b.color) &&
                          a.fill == FillMethod::None && b.fill == FillMethod::None
                      ? static_cast<int>(i)
                      : -1;
        // The old place is tested against the old covers, to wipe what was visible, and the new
        // place against the new ones.
        mark(lastBounds_[i], static_cast<int>(i), lastCover_);
        mark(bounds[i], static_cast<int>(i), cover);
      }
    }
    sameBox = -1;
    // Commands past the shared length have vanished or are new, so each has just one place to
    // mark.
    for (size_t i = common; i < last_.size(); ++i) mark(lastBounds_[i], static_cast<int>(i), lastCover_);
    for (size_t i = common; i < commands.size(); ++i) mark(bounds[i], static_cast<int>(i), cover);
  }
  // Runs of dirty tiles of one cover in a row, joined with a run of the row above when they
  // match; each is drawn from its cover on.
  std::vector<Region>& regions = regions_;
  std::vector<int>& firsts = firsts_;
  firsts.clear();
  above_.clear();  // regions that end at the row above
  for (int y = 0; y < rows; ++y) {
    here_.clear();
    for (int x = 0; x < cols;) {
      const size_t t = static_cast<size_t>(y * cols + x);
      if (!dirty[t]) {
        ++x;
        continue;
      }
      int end = x;
      // A run stops where the cover changes, because a region is drawn from a single starting
      // command.
      while (end < cols && dirty[static_cast<size_t>(y * cols + end)] && cover[static_cast<size_t>(y * cols + end)] == cover[t]) {
        ++end;
      }
      // The last column and row are cut to the target's edge, as the pixel loops do not check it.
      Region run{x * kTile, y * kTile, std::min(end * kTile, width) - x * kTile,
                 std::min((y + 1) * kTile, height) - y * kTile};
      bool joined = false;
      for (size_t k : above_) {
        Region& r = regions[k];
        // Only a run with the same left edge, width and cover keeps the joined region a plain
        // rectangle with one starting command.
        if (r.x == run.x && r.w == run.w && firsts[k] == cover[t]) {
          r.h += run.h;
          // Indices are kept rather than pointers, since push_back may move the regions.
          here_.push_back(k);
          joined = true;
          break;
        }
      }
      if (!joined) {
        here_.push_back(regions.size());
        regions.push_back(run);
        firsts.push_back(cover[t]);
      }
      x = end;
    }
    std::swap(above_, here_);
  }
  // Each dirty tile is in one region, so regions do not overlap and their order does not matter.
  for (size_t k = 0; k < regions.size(); ++k) DrawRegion(commands, &bounds, regions[k], firsts[k], clear);
  SDL_SetClipRect(target_, nullptr);
  // Swapped after the drawing, which still reads these lists. The swaps also keep the old storage
  // for the next frame.
  last_.swap(commands);
  lastBounds_.swap(bounds);
  lastCover_.swap(cover);
  lastClear_ = clear;
  lastValid_ = true;
  return regions_;
}

// Repaints one rectangle with the commands from `first` on. `bounds` may be null, in which case no
// command is skipped by its bounds.
void SurfaceBackend::DrawRegion(const std::vector<DrawCommand>& commands, const std::vector<Region>* bounds,
                                const Region& region, int first, Color clear) {
  const SDL_Rect area{region.x, region.y, region.w, region.h};
  SDL_SetClipRect(target_, &area);
  // Over a cover (an opaque command over all of the region) the clear colour would not show.
  if (first < 0) {
    SDL_LockSurface(target_);
    // The fill pays no attention to the clip rect, but `area` already lies inside the target.
    FillPixels(target_, area, 0xFF000000u | Rgb(clear));
    SDL_UnlockSurface(target_);
  }
  const bool whole = region.x == 0 && region.y == 0 && region.w == target_->w && region.h == target_->h;
  // Starts with the cover itself, which paints over all the old pixels of the region.
  for (size_t i = static_cast<size_t>(std::max(0, first)); i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    if (bounds && !whole) {
      const Region& b = (*bounds)[i];
      if (b.w <= 0 || b.x >= area.x + area.w || b.x + b.w <= area.x || b.y >= area.y + area.h ||
          b.y + b.h <= area.y) {
        continue;
      }
    }
    if (c.clipped) {
      SDL_Rect clip = ToPixels(c.clip), inside;
      // The command's clip is narrowed to the region too, or it would paint outside and blend
      // twice over pixels that were not reset.
      if (clip.w <= 0 || clip.h <= 0 || !SDL_IntersectRect(&clip, &area, &inside)) continue;
      SDL_SetClipRect(target_, &inside);
    } else {
      // The command before may have left a narrower clip behind.
      SDL_SetClipRect(target_, &area);
    }
    bool turned = c.rotation != 0.0f && c.size.x > 0.0f && c.size.y > 0.0f;
    // Turned or additive boxes and images need the per-pixel route. Text is turned in DrawText
    // instead.
    if (c.kind != DrawKind::Text && (turned || c.blend == BlendMode::Additive) &&
        c.fill == FillMethod::None) {
      SDL_Surface* pixels = c.kind == DrawKind::Sprite && c.sprite ? c.sprite->Pixels() : nullptr;
      DrawCommand q = c;
      // DrawQuad maps pixels by c.size, so an unturned command is given its rect's own size.
      if (!turned) q.rotation = 0.0f, q.size = c.rect.size();
      DrawQuad(pixels, pixels ? c.sprite->region : Rect{}, q);
      continue;
    }
    switch (c.kind) {
      case DrawKind::Rect: FillRect(c); break;
      case DrawKind::Sprite: DrawSprite(c); break;
      case DrawKind::Text: DrawText(c); break;
    }
  }
  SDL_SetClipRect(target_, nullptr);
}

// Paints a flat box, whole or in part. A linear fill shortens the rect, while a radial one is
// passed on with its full rect.
void SurfaceBackend::FillRect(const DrawCommand& c) {
  if (c.color.a <= 0.0f) return;
  SDL_Rect r = ToPixels(c.rect);
  if (c.fill == FillMethod::Horizontal || c.fill == FillMethod::Vertical) {
    float a = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (c.fill == FillMethod::Horizontal) {
      int w = static_cast<int>(std::lround(r.w * a));
      // At width 200 and amount 0.25, w is 50; origin 1 keeps the right end by moving x by 150.
      if (c.fillOrigin == 1) r.x += r.w - w;
      r.w = w;
    } else {
      int h = static_cast<int>(std::lround(r.h * a));
      // Screen y grows downwards, so origin 0 fills from the bottom and the top moves down by the
      // missing part.
      if (c.fillOrigin == 0) r.y += r.h - h;
      r.h = h;
    }
  }
  if (c.fill == FillMethod::Radial360) {
    DrawRadial(nullptr, c);
    return;
  }
  SDL_Rect clip;
  SDL_GetClipRect(target_, &clip);
  SDL_Rect area;
  // The pixel loops do not clip for themselves, so the clip rect is applied here.
  if (!SDL_IntersectRect(&r, &clip, &area)) return;
  SDL_LockSurface(target_);
  if (c.color.a >= 1.0f) {
    FillPixels(target_, area, 0xFF000000u | Rgb(c.color));
  } else if (const Uint32 ca = Byte(c.color.a); ca != 0) {
    BlendPixels(target_, area, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), ca);
  }
  SDL_UnlockSurface(target_);
}

// Records for each row the span outside which its pixels are fully transparent, so that Stretch
// can leave the ends out. The scan runs once per image and is kept under the surface's address.
// Null means no such record can be made, and the callers then do without it.
const SurfaceBackend::Shape* SurfaceBackend::ShapeOf(const Sprite& sprite) {
  SDL_Surface* src = sprite.Pixels();
  // The spans are stored in 16 bits, which limits the width.
  if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888 || src->w > 65535) return nullptr;
  if (auto it = shapes_.find(src); it != shapes_.end()) {
    if (it->second.source.lock() == sprite.surface) return &it->second;
    shapes_.erase(it);  // a freed image's address came back for another one
  }
  // Drops the entries of freed images only; entries of living ones stay, even above this count.
  if (shapes_.size() >= 1024) std::erase_if(shapes_, [](const auto& e) { return e.second.source.expired(); });
  Shape shape;
  shape.source = sprite.surface;
  shape.lo.resize(static_cast<size_t>(src->h));
  shape.hi.resize(static_cast<size_t>(src->h));
  SDL_LockSurface(src);
  for (int y = 0; y < src->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    // A row of 8 with visible pixels 2 to 5 gives lo 2 and hi 6; an empty row gives lo == hi.
    int lo = 0, hi = src->w;
    while (lo < hi && (row[lo] >> 24) == 0) ++lo;
    while (hi > lo && (row[hi - 1] >> 24) == 0) --hi;
    shape.lo[static_cast<size_t>(y)] = static_cast<uint16_t>(lo);
    shape.hi[static_cast<size_t>(y)] = static_cast<uint16_t>(hi);
  }
  SDL_UnlockSurface(src);
  return &(shapes_[src] = std::move(shape));
}

// Says whether the command hides all that lies under its rect. A wrong false merely costs extra
// drawing, but a wrong true would leave stale pixels, so doubtful cases answer false.
bool SurfaceBackend::Opaque(const DrawCommand& c) {
  if (c.fill != FillMethod::None || c.blend != BlendMode::Normal || (c.rotation != 0.0f && c.size.x > 0.0f && c.size.y > 0.0f)) {
    return false;
  }
  if (c.kind == DrawKind::Rect) return c.color.a >= 1.0f;  // a flat box (or a sprite with no pixels)
  if (c.kind != DrawKind::Sprite || Byte(c.color.a) != 255) return false;
  if (!c.sprite || !c.sprite->Pixels()) return c.color.a >= 1.0f;  // drawn as a flat box
  // An image region that is opaque throughout, drawn whole (copied or stretched).
  SDL_Surface* src = c.sprite->Pixels();
  const SDL_Rect s = ToPixels(c.sprite->region), d = ToPixels(c.rect);
  // A region that reaches past the image is not drawn from whole, so it cannot be counted on to
  // cover the rect.
  if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0 || s.x < 0 || s.y < 0 || s.x + s.w > src->w || s.y + s.h > src->h) {
    return false;
  }
  // The record belongs to this backend; the cast lets the answer for this region be stored beside
  // the spans.
  Shape* shape = const_cast<Shape*>(ShapeOf(*c.sprite));
  if (!shape) return false;
  const uint64_t key = (uint64_t{static_cast<uint16_t>(s.x)} << 48) | (uint64_t{static_cast<uint16_t>(s.y)} << 32) |
                       (uint64_t{static_cast<uint16_t>(s.w)} << 16) | uint64_t{static_cast<uint16_t>(s.h)};
  for (const auto& [k, opaque] : shape->opaque) {
    if (k == key) return opaque;
  }
  bool opaque = true;
  SDL_LockSurface(src);
  for (int y = s.y; y < s.y + s.h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    Uint32 all = 0xFF000000u;
    for (int x = s.x; x < s.x + s.w; ++x) all &= row[x];
    // ANDing the pixels leaves an alpha of 255 only when every one of them has it. The first row
    // that fails ends the scan.
    opaque = (all & 0xFF000000u) == 0xFF000000u;
  }
  SDL_UnlockSurface(src);
  // Regions past the 256th are scanned again each time they are asked about.
  if (shape->opaque.size() < 256) shape->opaque.emplace_back(key, opaque);
  return opaque;
}

// Gives the image mirrored, whitened or both, made on first use. The result belongs to the cache
// or the sprite, so callers must not free it.
SDL_Surface* SurfaceBackend::Variant(const Sprite& sprite, bool flipped, bool white) {
  SDL_Surface* src = sprite.Pixels();
  if (!src || (!flipped && !white)) return src;
  // Keyed by the source's address, and valid only while that very source lives: a freed sprite's
  // address can come back for another image.
  std::string& key = variantKey_;  // kept, so that a lookup allocates nothing
  key.clear();
  AppendNumber(key, reinterpret_cast<uintptr_t>(src));
  key += flipped ? "f" : "";
  key += white ? "w" : "";
  if (auto it = variants_.find(key); it != variants_.end()) {
    if (it->second.source.lock() == sprite.surface) return it->second.pixels;
    SDL_FreeSurface(it->second.pixels);
    variants_.erase(it);
  }
  // Removes copies whose source is gone; those of living images stay, so the map can grow past
  // this.
  if (variants_.size() >= 1024) {
    for (auto it = variants_.begin(); it != variants_.end();) {
      if (it->second.source.expired()) {
        SDL_FreeSurface(it->second.pixels);
        it = variants_.erase(it);
      } else {
        ++it;
      }
    }
  }
  SDL_Surface* out = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!out) return src;
  SDL_LockSurface(out);
  auto* px = static_cast<Uint32*>(out->pixels);
  int pitch = out->pitch / 4;
  for (int y = 0; y < out->h; ++y) {
    Uint32* row = px + y * pitch;
    if (flipped) std::reverse(row, row + out->w);
    if (white) {
      // Sets red, green and blue to 255 and keeps alpha, which leaves a white silhouette for the
      // flash.
      for (int x = 0; x < out->w; ++x) row[x] |= 0x00FFFFFF;
    }
  }
  SDL_UnlockSurface(out);
  variants_[key] = {sprite.surface, out};
  return out;
}

void SurfaceBackend::DrawSprite(const DrawCommand& c) {
  if (!c.sprite || !c.sprite->Pixels()) {
    // FillRect draws the same rect in the command's colour, with its fill.
    FillRect(c);
    return;
  }
  const Sprite& sp = *c.sprite;
  SDL_Surface* src = Variant(sp, c.flipX, false);
  if (c.fill == FillMethod::Radial360) {
    DrawRadial(src, c);
    return;
  }
  SDL_Rect s = ToPixels(sp.region);
  // Mirroring the whole image moves the region: in a 256 wide atlas, x 32 with width 64 becomes
  // 256 - 32 - 64 = 160.
  if (c.flipX) s.x = src->w - s.x - s.w;
  SDL_Rect d = ToPixels(c.rect);
  if (c.fill == FillMethod::Horizontal || c.fill == FillMethod::Vertical) {
    float a = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (c.fill == FillMethod::Horizontal) {
      // Source and target are cut by the same share, so the image is revealed and not squeezed. At
      // 0.25, a 200 wide rect takes 50 pixels from the first 25 of a 100 wide region.
      int dw = static_cast<int>(std::lround(d.w * a)), sw = static_cast<int>(std::lround(s.w * a));
      if (c.fillOrigin == 1) d.x += d.w - dw, s.x += s.w - sw;
      d.w = dw, s.w = sw;
    } else {
      int dh = static_cast<int>(std::lround(d.h * a)), sh = static_cast<int>(std::lround(s.h * a));
      if (c.fillOrigin == 0) d.y += d.h - dh, s.y += s.h - sh;
      d.h = dh, s.h = sh;
    }
  }
  if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0 || c.color.a <= 0.0f) return;
  const Uint32 cr = Byte(c.color.r), cg = Byte(c.color.g), cb = Byte(c.color.b), ca = Byte(c.color.a);
  if (s.w == d.w && s.h == d.h) {
    // These settings stay on the surface, which other commands may share, so each draw sets all of
    // them.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src, cr, cg, cb);
    SDL_SetSurfaceAlphaMod(src, ca);
    SDL_Rect at = d;  // SDL leaves the clipped rect here; the flash below needs the whole one
    SDL_BlitSurface(src, &s, target_, &at);
  } else {
    Stretch(src, s, d, cr, cg, cb, ca, false, ShapeOf(sp), c.flipX);
  }
  if (c.flash > 0.0f) {
    SDL_Surface* white = Variant(sp, c.flipX, true);
    // The flash fades with the sprite: 0.5 at alpha 0.5 is a coverage of 64.
    const Uint32 fa = Byte(std::min(1.0f, c.flash) * c.color.a);
    if (s.w == d.w && s.h == d.h) {
      SDL_SetSurfaceBlendMode(white, SDL_BLENDMODE_ADD);
      SDL_SetSurfaceColorMod(white, 255, 255, 255);
      SDL_SetSurfaceAlphaMod(white, fa);
      SDL_Rect at = d;
      SDL_BlitSurface(white, &s, target_, &at);
    } else {
      Stretch(white, s, d, 255, 255, 255, fa, true, ShapeOf(sp), c.flipX);
    }
  }
}

void SurfaceBackend::Stretch(SDL_Surface* src, SDL_Rect s, const SDL_Rect& d, Uint32 cr, Uint32 cg, Uint32 cb,
                             Uint32 ca, bool add, const Shape* shape, bool mirrored) {
  // Each target pixel samples the source at its centre, from the whole of `d`: what the clip
  // rect cuts away changes nothing of what is left (a frame redrawn in parts matches it whole).
  SDL_Rect all{0, 0, src->w, src->h}, clip, area;
  if (!SDL_IntersectRect(&s, &all, &s)) return;
  SDL_GetClipRect(target_, &clip);
  if (!SDL_IntersectRect(&d, &clip, &area)) return;
  // The spans are looked up by source row, so they must have one entry for each.
  if (shape && shape->lo.size() != static_cast<size_t>(src->h)) shape = nullptr;
  std::vector<int>& columns = columns_;
  columns.resize(static_cast<size_t>(area.w));
  for (int x = 0; x < area.w; ++x) {
    // Twice the position plus one is the pixel's centre in half pixels. Two source columns over
    // four target ones give 0, 0, 1, 1. The 64-bit type keeps the product from overflowing.
    const long long at = (2LL * (area.x + x - d.x) + 1) * s.w / (2LL * d.w);
    columns[static_cast<size_t>(x)] = s.x + static_cast<int>(std::min<long long>(at, s.w - 1));
  }
  SDL_LockSurface(src);
  SDL_LockSurface(target_);
  auto* px = static_cast<Uint32*>(target_->pixels);
  const int pitch = target_->pitch / 4;
  const bool tinted = cr != 255 || cg != 255 || cb != 255;
  // Untinted, opaque drawing can copy pixels with full alpha as they are.
  const bool plain = ca == 255 && !tinted && !add;
  int lastSy = -1;
  bool lastOpaque = false;  // every pixel of the last row was an opaque copy
  for (int y = area.y; y < area.y + area.h; ++y) {
    const long long at = (2LL * (y - d.y) + 1) * s.h / (2LL * d.h);
    const int sy = s.y + static_cast<int>(std::min<long long>(at, s.h - 1));
    Uint32* out = px + y * pitch + area.x;
    // Common when enlarging. lastOpaque starts false, so the row above was written by this call.
    if (plain && lastOpaque && sy == lastSy) {
      // The same source row, all opaque: the same pixels as the row above.
      std::memcpy(out, out - pitch, static_cast<size_t>(area.w) * 4);
      continue;
    }
    // Only the columns whose samples fall where the row is not transparent.
    int x0 = 0, x1 = area.w;
    if (shape) {
      int lo = shape->lo[static_cast<size_t>(sy)], hi = shape->hi[static_cast<size_t>(sy)];
      // The spans describe the unmirrored image: 10 to 40 in a width of 100 becomes 60 to 90.
      if (mirrored) std::tie(lo, hi) = std::pair(src->w - hi, src->w - lo);
      if (lo >= hi) {
        lastSy = sy, lastOpaque = false;
        continue;
      }
      // Samples do not decrease from left to right, so a binary search works. With columns 0, 0,
      // 1, 1 and a span of 1 to 2, x0 is 2 and x1 is 4.
      x0 = static_cast<int>(std::lower_bound(columns.begin(), columns.end(), lo) - columns.begin());
      x1 = static_cast<int>(std::lower_bound(columns.begin() + x0, columns.end(), hi) - columns.begin());
    }
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
    const int* col = columns.data();
    // Columns skipped by the span were left as they were, so such a row cannot be copied
    // downwards.
    bool opaque = plain && x0 == 0 && x1 == area.w;
    if (plain) {
      for (int x = x0; x < x1; ++x) {
        const Uint32 p = row[col[x]];
        const Uint32 a = p >> 24;
        if (a == 255) {
          out[x] = p;  // what blending an opaque pixel gives
        } else {
          opaque = false;
          if (a != 0) out[x] = Blend(out[x], (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, a);
        }
      }
    } else {
      for (int x = x0; x < x1; ++x) {
        const Uint32 p = row[col[x]];
        Uint32 a = p >> 24;
        if (a == 0) continue;
        // The two alphas multiply: 128 and 128 give 64. A product that drops to zero changes
        // nothing and is skipped.
        a = a * ca / 255;
        if (a == 0) continue;
        Uint32 r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (tinted) r = r * cr / 255, g = g * cg / 255, b = b * cb / 255;
        out[x] = add ? Add(out[x], r, g, b, a) : Blend(out[x], r, g, b, a);
      }
    }
    lastSy = sy, lastOpaque = opaque;
  }
  SDL_UnlockSurface(target_);
  SDL_UnlockSurface(src);
}

// Paints the part of the rect within an angle of its centre, from an image or, when `src` is null,
// in plain colour.
void SurfaceBackend::DrawRadial(SDL_Surface* src, const DrawCommand& c) {
  SDL_Rect d = ToPixels(c.rect);
  SDL_Rect clip, area;
  SDL_GetClipRect(target_, &clip);
  if (!SDL_IntersectRect(&d, &clip, &area)) return;
  float amount = std::clamp(c.fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  SDL_Rect s = src ? ToPixels(c.sprite->region) : SDL_Rect{0, 0, 1, 1};
  // The centre comes from the whole rect and not from the clipped area, so a partial repaint cuts
  // the same wedge.
  float cx = d.x + d.w * 0.5f, cy = d.y + d.h * 0.5f;
  // Origin: 0 top, 1 right, 2 bottom, 3 left (angles clockwise from the origin).
  float start = static_cast<float>(c.fillOrigin % 4) * 90.0f;
  Uint32 cr = Byte(c.color.r), cg = Byte(c.color.g), cb = Byte(c.color.b);
  float ca = c.color.a;
  if (src) SDL_LockSurface(src);
  SDL_LockSurface(target_);
  auto* px = static_cast<Uint32*>(target_->pixels);
  int pitch = target_->pitch / 4;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      // Swapping the usual arguments puts zero at the top: a pixel straight to the right gives 90,
      // one to the left -90.
      float angle = std::atan2(dx, -dy) * 57.2957795f;  // clockwise from the top, screen y down
      // The added 720 makes the value positive before the remainder: -90 from the top becomes 270.
      float rel = std::fmod(angle - start + 720.0f, 360.0f);
      // Counts the other way round, so 90 becomes 270; the outer remainder turns 360 back into 0.
      if (!c.fillClockwise) rel = std::fmod(360.0f - rel, 360.0f);
      if (rel > amount * 360.0f) continue;
      Uint32 sr = 255, sg = 255, sb = 255, sa = 255;
      if (src) {
        // Measured from the whole rect's left edge, so clipping does not shift the image.
        int sx = s.x + std::min(s.w - 1, (x - d.x) * s.w / std::max(1, d.w));
        int sy = s.y + std::min(s.h - 1, (y - d.y) * s.h / std::max(1, d.h));
        Uint32 p = static_cast<Uint32*>(src->pixels)[sy * (src->pitch / 4) + sx];
        sa = p >> 24, sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF;
      }
      Uint32 a = static_cast<Uint32>(sa * ca);
      if (a == 0) continue;
      px[y * pitch + x] = Blend(px[y * pitch + x], sr * cr / 255, sg * cg / 255, sb * cb / 255, a);
    }
  }
  SDL_UnlockSurface(target_);
  if (src) SDL_UnlockSurface(src);
}

// Text is rendered in white once per font and string, and each draw tints it by colour modulation,
// so colours share one surface. The cache owns the result. A failed render is not stored and is
// tried again next time.
SDL_Surface* SurfaceBackend::Glyphs(const TextPiece& p) {
  std::string& key = glyphKey_;
  key.clear();
  AppendNumber(key, reinterpret_cast<uintptr_t>(p.font));
  // The break separates the font's digits from the text, so font 12 with "34" and font 123 with
  // "4" get different keys.
  key += '\n';
  key += p.text;
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (glyphs) glyphs_[key] = glyphs;
  return glyphs;
}

// Composes the text over its outline as one image, so that a faded label shows no outline through
// its letters. Both colours are baked in and are part of the key; their alphas are left to the
// caller.
SDL_Surface* SurfaceBackend::Outlined(const TextPiece& p, Color outline, int width) {
  std::string& key = outlineKey_;  // not glyphKey_: Glyphs below uses that one
  key.clear();
  AppendNumber(key, reinterpret_cast<uintptr_t>(p.font));
  key += '\n';
  key += p.text;
  key += '\n';
  AppendNumber(key, Rgb(p.color));
  key += '/';
  AppendNumber(key, Rgb(outline));
  key += '/';
  AppendNumber(key, static_cast<uint64_t>(width));
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  SDL_Surface* glyphs = Glyphs(p);
  if (!glyphs) return nullptr;
  // Room for the outline on each side: 40 by 20 glyphs with width 2 need 44 by 24.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * width, glyphs->h + 2 * width, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(glyphs, 255);
  // The glyph surface is shared with the cache, and this tint stays on it until the next user sets
  // another.
  SDL_SetSurfaceColorMod(glyphs, Byte(outline.r), Byte(outline.g), Byte(outline.b));
  for (int k = 0; k < 8; ++k) {
    float a = static_cast<float>(k) * 0.785398163f;
    // Eight copies stand on a circle, 45 degrees apart. With width 2, the second is moved by 1.41,
    // rounded to 1, on both axes.
    SDL_Rect at{width + static_cast<int>(std::lround(std::cos(a) * width)),
                width + static_cast<int>(std::lround(std::sin(a) * width)), glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, out, &at);
  }
  SDL_SetSurfaceColorMod(glyphs, Byte(p.color.r), Byte(p.color.g), Byte(p.color.b));
  SDL_Rect centre{width, width, glyphs->w, glyphs->h};
  // The letters go on last, over the middle of the ring.
  SDL_BlitSurface(glyphs, nullptr, out, &centre);
  glyphs_[key] = out;
  return out;
}

// Draws the layout's pieces with (x, y) as its origin. `dst` is the target, or the box of a turned
// label, and `alpha` scales each piece.
void SurfaceBackend::DrawTextPieces(SDL_Surface* dst, const DrawCommand& c, float x, float y,
                                    float alpha) {
  const int outline = c.outlineColor.a > 0.0f ? static_cast<int>(std::lround(c.outlineWidth)) : 0;
  auto blit = [&](SDL_Surface* src, float px, float py, Color mod, float a) {
    // Glyph surfaces are shared between commands, so the settings of the last draw must be
    // replaced each time.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(src, Byte(mod.r), Byte(mod.g), Byte(mod.b));
    SDL_SetSurfaceAlphaMod(src, Byte(a * alpha));
    SDL_Rect at{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
  };
  for (const TextPiece& p : c.text->pieces) {
    if (!p.font || p.text.empty()) continue;
    SDL_Surface* glyphs = Glyphs(p);
    if (!glyphs) continue;
    // A shadow or outline is as opaque as the piece it sits under.
    if (c.shadowColor.a > 0.0f) {
      // Drawn first, so that the outline and letters lie on top of it.
      blit(glyphs, x + p.x + c.shadowOffset.x, y + p.y + c.shadowOffset.y, c.shadowColor,
           c.shadowColor.a * p.color.a);
    }
    if (outline > 0) {
      // Outline and glyphs are composed once and kept with the glyph cache.
      if (SDL_Surface* o = Outlined(p, c.outlineColor, outline)) {
        // The composed image starts one outline width further up and left. White leaves its baked
        // colours unchanged.
        blit(o, x + p.x - static_cast<float>(outline), y + p.y - static_cast<float>(outline), Color::White(),
             c.outlineColor.a * p.color.a);
        continue;
      }
    }
    // Also used when the outlined copy could not be made, so the text still shows.
    blit(glyphs, x + p.x, y + p.y, p.color, p.color.a);
  }
}

void SurfaceBackend::DrawText(const DrawCommand& c) {
  if (!c.text || c.color.a <= 0.0f) return;
  if (c.rotation == 0.0f || c.size.x < 1.0f || c.size.y < 1.0f) {
    DrawTextPieces(target_, c, c.rect.x, c.rect.y, c.color.a);
    return;
  }
  // Turned: the label is drawn upright into a box of its own, which is then turned.
  int w = static_cast<int>(std::ceil(c.size.x)), h = static_cast<int>(std::ceil(c.size.y));
  if (w > 4096 || h > 4096) return;
  SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!box) return;
  SDL_FillRect(box, nullptr, 0);
  // Full alpha here, because DrawQuad applies the command's alpha to the finished box. Using 0.5
  // in both places would give 0.25.
  DrawTextPieces(box, c, 0.0f, 0.0f, 1.0f);
  DrawCommand q = c;
  // The pieces already carry their colours, so the box must not be tinted again.
  q.color = Color::White().WithAlpha(c.color.a);
  q.flipX = false, q.flash = 0.0f;
  DrawQuad(box, {0, 0, static_cast<float>(w), static_cast<float>(h)}, q);
  SDL_FreeSurface(box);
}

// Goes over the pixels of c.rect, turns each back into the upright quad of c.size around the same
// centre, and samples there. Working from the target leaves no holes. A null `src` counts as solid
// white, so the result is the command's colour.
void SurfaceBackend::DrawQuad(SDL_Surface* src, const Rect& region, const DrawCommand& c) {
  if (c.color.a <= 0.0f || c.size.x <= 0.0f || c.size.y <= 0.0f) return;
  SDL_Rect d = ToPixels(c.rect), clip, area;
  SDL_GetClipRect(target_, &clip);
  if (!SDL_IntersectRect(&d, &clip, &area)) return;
  SDL_Rect s = src ? ToPixels(region) : SDL_Rect{0, 0, 1, 1};
  if (src) {
    SDL_Rect all{0, 0, src->w, src->h};
    if (!SDL_IntersectRect(&s, &all, &s)) return;
  }
  const float w = c.size.x, h = c.size.y;
  const float r = c.rotation * 3.14159265f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vector2 centre = c.rect.center();
  const Uint32 cr = Byte(c.color.r), cg = Byte(c.color.g), cb = Byte(c.color.b);
  const float ca = std::clamp(c.color.a, 0.0f, 1.0f);
  const Uint32 flash = Byte(c.flash);
  const bool add = c.blend == BlendMode::Additive;
  SDL_Surface* argb = src;
  if (src && src->format->format != SDL_PIXELFORMAT_ARGB8888) {
    // The sampling below reads 32-bit ARGB, so another format needs a temporary copy.
    argb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
  }
  if (argb) SDL_LockSurface(argb);
  SDL_LockSurface(target_);
  auto* px = static_cast<Uint32*>(target_->pixels);
  const int pitch = target_->pitch / 4;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (int x = area.x; x < area.x + area.w; ++x) {
      float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
      // u and v run from 0 to 1 across the quad. At 90 degrees with width 100, a pixel 40 below
      // the centre gives u = 40 / 100 + 0.5 = 0.9, so positive angles turn clockwise on screen.
      float u = (cs * dx + sn * dy) / w + 0.5f, v = (-sn * dx + cs * dy) / h + 0.5f;
      if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f) continue;
      if (c.flipX) u = 1.0f - u;
      Uint32 sr = 255, sg = 255, sb = 255, sa = 255;
      if (argb) {
        // A mirrored u can be exactly 1, which would read one column past the region without the
        // limit.
        int sx = s.x + std::min(s.w - 1, static_cast<int>(u * static_cast<float>(s.w)));
        int sy = s.y + std::min(s.h - 1, static_cast<int>(v * static_cast<float>(s.h)));
        Uint32 p = static_cast<const Uint32*>(argb->pixels)[sy * (argb->pitch / 4) + sx];
        sa = p >> 24, sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF;
        if (sa == 0) continue;
      }
      sr = sr * cr / 255, sg = sg * cg / 255, sb = sb * cb / 255;
      if (flash) {
        // Moves each channel towards white by its share: 100 with a flash of 128 gains 155 * 128 /
        // 255 = 77 and becomes 177.
        sr += (255 - sr) * flash / 255, sg += (255 - sg) * flash / 255, sb += (255 - sb) * flash / 255;
      }
      Uint32 a = static_cast<Uint32>(static_cast<float>(sa) * ca);
      if (a == 0) continue;
      Uint32& out = px[y * pitch + x];
      out = add ? Add(out, sr, sg, sb, a) : Blend(out, sr, sg, sb, a);
    }
  }
  SDL_UnlockSurface(target_);
  if (argb) SDL_UnlockSurface(argb);
  // Frees the temporary copy and leaves the caller's surface alone.
  if (argb && argb != src) SDL_FreeSurface(argb);
}

bool SurfaceBackend::SavePng(const std::string& path) const {
  if (!target_) return false;
  std::error_code ec;
  std::filesystem::path p(path);
  // A failure here is not reported at once; the write below then fails and logs it.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (IMG_SavePNG(target_, path.c_str()) != 0) {
    base::Log::Error("SurfaceBackend: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

uint32_t SurfaceBackend::PixelAt(int x, int y) const {
  // Outside the target, or before the first frame, the answer is 0, which differs from any opaque
  // pixel.
  if (!target_ || x < 0 || y < 0 || x >= target_->w || y >= target_->h) return 0;
  return static_cast<const Uint32*>(target_->pixels)[y * (target_->pitch / 4) + x];
}

}  // namespace engine
