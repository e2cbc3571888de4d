/*
 * Draws icons from mathematics instead of picture files. Each symbol is a signed distance function
 * with a fill and a rim colour, built from a few basic shapes that Union and Cut combine. Draw
 * looks the symbol up in Table, samples its function at every pixel centre, and turns the distance
 * into opacity and into the mix of the two colours. The table and the finished sprites sit in
 * function statics, filled on first use and kept from then on.
 */
#include "engine/IconPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

struct P {
  float x, y;
};

P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Len(P a) { return std::sqrt(Dot(a, a)); }

// Signed distances (negative inside) in icon units: the icon spans -1..1, y up.
float Circle(P p, P c, float r) { return Len(Sub(p, c)) - r; }
// w is half the band's width: r = 0.68 with w = 0.1 covers radii 0.58 to 0.78.
float Ring(P p, P c, float r, float w) { return std::fabs(Len(Sub(p, c)) - r) - w; }
// h is how far along a-b the point nearest to p lies. Clamping it to 0..1 measures from the end
// points beyond the ends, which gives round caps. The 1e-6 floor avoids dividing by zero when a
// equals b.
float Segment(P p, P a, P b, float r) {
  P pa = Sub(p, a), ba = Sub(b, a);
  float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// half includes the rounded corners. Outside, the length of o counts; inside, the nearer edge
// does. For half = (0.58, 0.42) and round = 0.1 the centre has d = (-0.48, -0.32), so the result
// is -0.32 - 0.1 = -0.42, the distance to the nearest edge.
float Box(P p, P c, P half, float round = 0.0f) {
  P d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
  P o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return Len(o) + std::min(std::max(d.x, d.y), 0.0f) - round;
}
// Keeps the smallest squared distance to an edge and takes the root once at the end. The corners
// may run in either direction, but v must not be empty, since v[0] is read first.
float Polygon(P p, const std::vector<P>& v) {
  float d = Dot(Sub(p, v[0]), Sub(p, v[0]));
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    P e = Sub(v[j], v[i]), w = Sub(p, v[i]);
    float h = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.0f, 1.0f);
    P b{w.x - e.x * h, w.y - e.y * h};
    d = std::min(d, Dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Flips the sign for each edge that a horizontal ray from p crosses; an odd number of
    // crossings leaves it negative, which means inside. The two cases are edges running down and
    // edges running up.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// Corners alternate between the outer and inner radius, starting straight up; five points make ten
// corners 36 degrees apart.
std::vector<P> Star(P c, float outer, float inner, int points = 5) {
  std::vector<P> v;
  for (int i = 0; i < points * 2; ++i) {
    float a = kPi / 2 + static_cast<float>(i) * kPi / static_cast<float>(points);
    float r = i % 2 ? inner : outer;
    v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return v;
}
float Union(float a, float b) { return std::min(a, b); }
// Removes b from a: negating b swaps its inside and outside, and the maximum keeps only points
// that are in a and not in b.
float Cut(float a, float b) { return std::max(a, -b); }

struct Style {
  uint32_t fill = 0xF2CC60;  // gold
  uint32_t rim = 0x3A2608;
};

using Shape = std::function<float(P)>;

struct Symbol {
  Shape shape;
  Style style;
};

// Each tooth starts on the ring's centre line, so it merges with the band, and its round cap adds
// 0.11 to the reach: r = 0.48 and tooth = 0.28 end at 0.87.
float Gear(P p, float r, float tooth) {
  float d = Ring(p, {0, 0}, r, 0.14f);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * kPi / 4;
    d = Union(d, Segment(p, {r * std::cos(a), r * std::sin(a)}, {(r + tooth) * std::cos(a), (r + tooth) * std::sin(a)},
                         0.11f));
  }
  return d;
}

float Clock(P p) {
  float d = Ring(p, {0, 0}, 0.68f, 0.1f);
  d = Union(d, Segment(p, {0, 0}, {0, 0.45f}, 0.08f));
  return Union(d, Segment(p, {0, 0}, {0.32f, -0.12f}, 0.08f));
}

// The transparent comparator lets Draw search with a string_view without building a string.
const std::map<std::string, Symbol, std::less<>>& Table() {
  static const std::map<std::string, Symbol, std::less<>> table = [] {
    std::map<std::string, Symbol, std::less<>> t;
    const Style red{0xE0483A, 0x3C0A06}, green{0x6BD36B, 0x0F3A12}, light{0xEDEFF5, 0x1B2030};
    t["check"] = {[](P p) { return Union(Segment(p, {-0.6f, 0.02f}, {-0.18f, -0.42f}, 0.14f),
                                         Segment(p, {-0.18f, -0.42f}, {0.62f, 0.5f}, 0.14f)); }, green};
    t["close"] = {[](P p) { return Union(Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f}, 0.14f),
                                         Segment(p, {-0.52f, 0.52f}, {0.52f, -0.52f}, 0.14f)); }, light};
    t["back"] = {[](P p) {
      float d = Segment(p, {-0.55f, 0}, {0.6f, 0}, 0.13f);
      d = Union(d, Segment(p, {-0.55f, 0}, {-0.1f, 0.45f}, 0.13f));
      return Union(d, Segment(p, {-0.55f, 0}, {-0.1f, -0.45f}, 0.13f));
    }, light};
    t["arrow_down"] = {[](P p) {
      float d = Segment(p, {0, 0.65f}, {0, -0.5f}, 0.15f);
      return Union(d, Polygon(p, {{-0.5f, -0.15f}, {0.5f, -0.15f}, {0, -0.8f}}));
    }, Style{}};
    t["lock"] = {[](P p) {
      float body = Box(p, {0, -0.28f}, {0.58f, 0.42f}, 0.1f);
      float shackle = Ring(p, {0, 0.2f}, 0.34f, 0.1f);
      // Keeps only the upper half of the ring: below y = 0.2 the second term is positive and wins.
      // The two straight legs then carry the shackle down into the body.
      shackle = std::max(shackle, -(p.y - 0.2f));
      shackle = Union(shackle, Segment(p, {-0.34f, 0.2f}, {-0.34f, -0.05f}, 0.1f));
      shackle = Union(shackle, Segment(p, {0.34f, 0.2f}, {0.34f, -0.05f}, 0.1f));
      float hole = Union(Circle(p, {0, -0.2f}, 0.11f), Segment(p, {0, -0.2f}, {0, -0.45f}, 0.05f));
      return Cut(Union(body, shackle), hole);
    }, Style{}};
    t["gear"] = {[](P p) { return Gear(p, 0.48f, 0.28f); }, light};
    t["mail"] = {[](P p) {
      // Taking the absolute distance turns the solid box into an outline, here 0.07 to each side
      // of its edge, so the frame reaches 0.79 by 0.55.
      float frame = std::fabs(Box(p, {0, 0}, {0.72f, 0.48f}, 0.06f)) - 0.07f;
      float flap = Union(Segment(p, {-0.68f, 0.44f}, {0, -0.08f}, 0.07f), Segment(p, {0, -0.08f}, {0.68f, 0.44f}, 0.07f));
      return Union(frame, flap);
    }, light};
    t["play"] = {[](P p) {
      return Union(Ring(p, {0, 0}, 0.8f, 0.08f), Polygon(p, {{-0.28f, 0.42f}, {-0.28f, -0.42f}, {0.45f, 0}}));
    }, light};
    t["noad"] = {[](P p) {
      float d = Union(Ring(p, {0, 0}, 0.8f, 0.08f), Polygon(p, {{-0.28f, 0.42f}, {-0.28f, -0.42f}, {0.45f, 0}}));
      return Union(d, Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.09f));
    }, red};
    t["refresh"] = {[](P p) {
      float ring = Ring(p, {0, 0}, 0.55f, 0.11f);
      // Opens a gap in the ring, in which the arrowhead below is placed.
      ring = Cut(ring, Polygon(p, {{0, 0}, {0.9f, 0.2f}, {0.9f, 0.9f}}));
      return Union(ring, Polygon(p, {{0.3f, 0.3f}, {0.85f, 0.25f}, {0.6f, 0.75f}}));
    }, light};
    t["speed"] = {[](P p) {
      // A distance larger than any in the icon, so the first Union simply takes the first stroke.
      float d = 1e9f;
      for (float x : {-0.45f, 0.1f}) {
        d = Union(d, Segment(p, {x, 0.5f}, {x + 0.4f, 0}, 0.12f));
        d = Union(d, Segment(p, {x + 0.4f, 0}, {x, -0.5f}, 0.12f));
      }
      return d;
    }, Style{}};
    t["calendar"] = {[](P p) {
      float frame = std::fabs(Box(p, {0, -0.05f}, {0.66f, 0.6f}, 0.06f)) - 0.06f;
      float top = Box(p, {0, 0.42f}, {0.66f, 0.14f});
      float d = Union(frame, top);
      for (float x : {-0.35f, 0.0f, 0.35f}) {
        for (float y : {0.02f, -0.32f}) d = Union(d, Box(p, {x, y}, {0.09f, 0.09f}));
      }
      return d;
    }, light};
    t["podium"] = {[](P p) {
      // The three boxes have different centres and heights but share the base line y = -0.8, for
      // example -0.2 - 0.6 and -0.52 - 0.28.
      float d = Box(p, {0, -0.2f}, {0.22f, 0.6f});
      d = Union(d, Box(p, {-0.5f, -0.4f}, {0.22f, 0.4f}));
      return Union(d, Box(p, {0.5f, -0.52f}, {0.22f, 0.28f}));
    }, Style{}};
    t["star"] = {[](P p) { return Polygon(p, Star({0, -0.05f}, 0.85f, 0.36f)); }, Style{}};
    t["stars"] = {[](P p) {
      float d = Polygon(p, Star({0, 0.05f}, 0.5f, 0.21f));
      d = Union(d, Polygon(p, Star({-0.62f, -0.1f}, 0.34f, 0.14f)));
      return Union(d, Polygon(p, Star({0.62f, -0.1f}, 0.34f, 0.14f)));
    }, Style{}};
    t["dot"] = {[](P p) { return Circle(p, {0, 0}, 0.78f); }, red};
    t["spinner"] = {[](P p) {
      float ring = Ring(p, {0, 0}, 0.62f, 0.12f);
      // The cut polygon reaches past the ring's outer radius of 0.74, so the gap in the upper
      // right goes through the whole band.
      return Cut(ring, Polygon(p, {{0, 0}, {1, 0.1f}, {1, 1}, {0.1f, 1}}));
    }, light};
    t["pen"] = {[](P p) {
      float shaft = Segment(p, {0.55f, 0.55f}, {-0.3f, -0.3f}, 0.15f);
      return Union(shaft, Polygon(p, {{-0.42f, -0.14f}, {-0.14f, -0.42f}, {-0.68f, -0.68f}}));
    }, light};
    t["clock"] = {[](P p) { return Clock(p); }, light};
    t["skull"] = {[](P p) {
      float head = Union(Circle(p, {0, 0.12f}, 0.62f), Box(p, {0, -0.45f}, {0.34f, 0.22f}, 0.06f));
      float eyes = Union(Circle(p, {-0.25f, 0.08f}, 0.17f), Circle(p, {0.25f, 0.08f}, 0.17f));
      float teeth = Union(Box(p, {-0.12f, -0.55f}, {0.035f, 0.12f}), Box(p, {0.12f, -0.55f}, {0.035f, 0.12f}));
      return Cut(Cut(head, eyes), teeth);
    }, light};
    t["seal"] = {[](P p) {
      float rim = Gear(p, 0.6f, 0.22f);
      return Union(rim, Polygon(p, Star({0, -0.03f}, 0.42f, 0.18f)));
    }, red};
    t["plus"] = {[](P p) { return Union(Segment(p, {-0.6f, 0}, {0.6f, 0}, 0.15f), Segment(p, {0, -0.6f}, {0, 0.6f}, 0.15f)); },
                 green};
    t["person"] = {[](P p) {
      // The shoulders are a circle cut off flat at y = -1.1 + 0.3 = -0.8.
      return Union(Circle(p, {0, 0.38f}, 0.3f), Cut(Circle(p, {0, -0.62f}, 0.62f), Box(p, {0, -1.1f}, {1, 0.3f})));
    }, light};
    t["heart"] = {[](P p) {
      float lobes = Union(Circle(p, {-0.33f, 0.22f}, 0.38f), Circle(p, {0.33f, 0.22f}, 0.38f));
      return Union(lobes, Polygon(p, {{-0.69f, 0.1f}, {0.69f, 0.1f}, {0, -0.72f}}));
    }, red};
    t["sword"] = {[](P p) {
      float blade = Segment(p, {-0.05f, -0.05f}, {0.62f, 0.62f}, 0.11f);
      float guard = Segment(p, {-0.42f, 0.05f}, {0.05f, -0.42f}, 0.08f);
      float grip = Segment(p, {-0.2f, -0.2f}, {-0.5f, -0.5f}, 0.07f);
      return Union(Union(blade, guard), Union(grip, Circle(p, {-0.58f, -0.58f}, 0.12f)));
    }, light};
    // Grade frames: a rim in the grade's colour, from common grey up to mythic red.
    const uint32_t grades[] = {0x9AA0A8, 0x62C462, 0x4E8FE6, 0xB060E0, 0xF0A030, 0xE84848, 0xF2E260};
    // All the frames share one shape and differ only in fill. The lambda captures nothing; the
    // grade goes into the Style, and the names run from frame1 to frame7.
    for (int g = 0; g < 7; ++g) {
      t["frame" + std::to_string(g + 1)] = {[](P p) { return std::fabs(Box(p, {0, 0}, {0.9f, 0.9f}, 0.14f)) - 0.06f; },
                                            Style{grades[g], 0x101010}};
    }
    return t;
  }();
  return table;
}

// Blends each channel with rounding, so 0 and 255 at t = 0.5 give 128. t must lie in 0..1, or a
// channel could spill into its neighbour. The top byte stays zero, which lets Draw put the alpha
// there.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
  auto ch = [&](int s) {
    float x = static_cast<float>((a >> s) & 0xFF), y = static_cast<float>((b >> s) & 0xFF);
    return static_cast<uint32_t>(x + (y - x) * t + 0.5f) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

}  // namespace

bool IconPainter::IsDrawnRole(std::string_view role) { return role.starts_with(kRolePrefix); }

// The names come in the map's sorted order and without the role prefix, in the form that Draw
// expects.
const std::vector<std::string>& IconPainter::Symbols() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, s] : Table()) out.push_back(name);
    return out;
  }();
  return names;
}

SpritePtr IconPainter::Draw(std::string_view symbol) {
  static std::map<std::string, SpritePtr, std::less<>> cache;
  // Repeated calls share one sprite, so a change made through one pointer shows everywhere.
  // Failures are not stored, and a later call tries again.
  if (auto it = cache.find(symbol); it != cache.end()) return it->second;
  auto found = Table().find(symbol);
  if (found == Table().end()) return nullptr;
  const Symbol& s = found->second;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surf == nullptr) return nullptr;
  SDL_LockSurface(surf);
  const float px = 2.0f / static_cast<float>(kSize);  // one pixel in icon units
  // Three pixels are 0.0625 icon units, so a grade frame that ends at 0.96 needs room up to about
  // 1.02; the 1.1 scaling below provides it.
  const float rim = 3.0f * px;
  for (int y = 0; y < kSize; ++y) {
    // Rows are found by pitch because SDL may pad them beyond the width.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surf->pixels) + y * surf->pitch);
    for (int x = 0; x < kSize; ++x) {
      // Shrunk a little so the rim stays inside the icon.
      P p{((static_cast<float>(x) + 0.5f) * px - 1.0f) * 1.1f, (1.0f - (static_cast<float>(y) + 0.5f) * px) * 1.1f};
      float d = s.shape(p);
      // The edge fades over one pixel: at d = rim the value is 0.5, half a pixel further in it is
      // 1, and half a pixel further out it is 0.
      float alpha = std::clamp(0.5f - (d - rim) / px, 0.0f, 1.0f);  // the shape with its rim
      float inner = std::clamp(0.5f - d / px, 0.0f, 1.0f);          // the fill inside the rim
      uint32_t colour = Mix(s.style.rim, s.style.fill, inner);
      row[x] = (static_cast<uint32_t>(alpha * 255.0f + 0.5f) << 24) | colour;
    }
  }
  SDL_UnlockSurface(surf);
  auto sprite = std::make_shared<Sprite>();
  sprite->atlas = "drawn";
  sprite->name = std::string(symbol);
  sprite->region = {0, 0, static_cast<float>(kSize), static_cast<float>(kSize)};
  // The sprite owns the surface from here on; the deleter frees it with the last reference.
  sprite->surface = std::shared_ptr<SDL_Surface>(surf, [](SDL_Surface* p) { SDL_FreeSurface(p); });
  cache.emplace(std::string(symbol), sprite);
  return sprite;
}

}  // namespace engine
