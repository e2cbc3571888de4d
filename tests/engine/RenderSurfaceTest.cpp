#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/CanvasGroup.h"
#include "engine/FontLibrary.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/RecordingBackend.h"
#include "engine/SpriteLibrary.h"
#include "engine/SurfaceBackend.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/UiBuilder.h"

namespace engine {
namespace {

// Pixels that differ from the background inside a target rect.
int Inked(const SurfaceBackend& s, Rect r, uint32_t background) {
  int n = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
      n += (s.PixelAt(x, y) & 0xFFFFFF) != (background & 0xFFFFFF);
    }
  }
  return n;
}

TEST(RenderSurfaceTest, FillDrawsThePartOfTheGaugeItShould) {
  HeadlessHost host;
  host.GetUi().GetScreen().SetSize(720, 1280);
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    Vector2 inside, outside;  // offsets from the gauge's top-left, in pixels
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, 0.25f, {10, 50}, {60, 50}},
      {FillMethod::Horizontal, 1, 0.25f, {190, 50}, {140, 50}},
      {FillMethod::Vertical, 0, 0.5f, {100, 90}, {100, 10}},
      {FillMethod::Radial360, 0, 0.25f, {150, 20}, {50, 20}},  // top origin, clockwise
  };
  for (const Case& c : cases) {
    Node* g = UiBuilder::CreateRect(canvas, "Gauge", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
    auto* img = g->AddComponent<Image>();
    img->color = Color::FromRgba(0x00FF00FF);
    img->type = Image::Type::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.amount);
    SurfaceBackend surface;
    surface.Render(host.GetUi().BuildDrawList(), 720, 1280, Color::Black());
    Rect r = RectTransform::Of(g)->ScreenRect();
    EXPECT_EQ(surface.PixelAt(static_cast<int>(r.x + c.inside.x), static_cast<int>(r.y + c.inside.y)),
              0xFF00FF00u) << static_cast<int>(c.method);
    EXPECT_EQ(surface.PixelAt(static_cast<int>(r.x + c.outside.x), static_cast<int>(r.y + c.outside.y)),
              0xFF000000u) << static_cast<int>(c.method);
    host.GetEngine().DestroyImmediate(g);
  }
}

TEST(RenderSurfaceTest, TweenedCanvasGroupFadesTheDrawnAlpha) {
  HeadlessHost host;
  RecordingBackend rec;
  host.GetUi().SetBackend(&rec);
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  Node* dim = UiBuilder::CreateRect(canvas, "Dimmer", {0, 0}, {1, 1}, {}, {});
  UiBuilder::CreateImage(dim, "", Color::Black());
  auto* group = dim->AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  host.GetEngine().Tweens().AlphaTo(
      group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, 1.0f,
      1.0f).SetEase(Ease::Linear).SetTimeMode(TimeMode::Real);
  host.Step(0.0);
  EXPECT_EQ(rec.Find("Dimmer"), nullptr);  // alpha 0 draws nothing
  host.Step(0.5);
  ASSERT_NE(rec.Find("Dimmer"), nullptr);
  EXPECT_NEAR(rec.Find("Dimmer")->color.a, 0.5f, 0.02f);
  host.Step(0.6);
  EXPECT_NEAR(rec.Find("Dimmer")->color.a, 1.0f, 1e-4f);
}

TEST(RenderSurfaceTest, ScreenshotShowsEveryScriptAndPlaceholderSprites) {
  HeadlessHost host;
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "Shot");
  UiBuilder::CreateImage(canvas, "Bg", Color::FromRgba(0x1E2630FF));
  struct Line {
    const char* font;
    const char* text;
  };
  const Line lines[] = {
      {FontLibrary::kLatin, "Play as <color=#FFD700>Guest</color>"},
      {FontLibrary::kLatin, "Войти через Google Play"},
      {FontLibrary::kKorean, "구글 로그인 <color=red>게스트</color>"},
      {FontLibrary::kJapanese, "かなカナでサインイン"},
      {FontLibrary::kSimplifiedChinese, "在与谷歌播放"},
      {FontLibrary::kTraditionalChinese, "在與谷歌播放"},
  };
  std::vector<Node*> rows;
  for (size_t i = 0; i < std::size(lines); ++i) {
    Node* row = UiBuilder::CreateRect(canvas, "Line" + std::to_string(i), {0, 1}, {1, 1},
                                      {0, -80.0f - 90.0f * static_cast<float>(i)}, {-80, 80});
    Text* t = UiBuilder::CreateText(row, "T", lines[i].text, 44, Color::White());
    t->font = lines[i].font;
    rows.push_back(row);
  }
  for (int i = 0; i < 4; ++i) {
    Node* icon = UiBuilder::CreateRect(canvas, "Icon" + std::to_string(i), {0.5f, 0},
                                       {0.5f, 0}, {-240.0f + 160.0f * i, 300}, {128, 128});
    const char* names[] = {"icon_coin", "icon_jewel", "btn_close", "hero_knight"};
    UiBuilder::CreateImage(icon, "", Color::White(), SpriteLibrary::Instance().Get("ui", names[i]));
  }
  Node* gauge = UiBuilder::CreateRect(canvas, "Gauge", {0.5f, 0}, {0.5f, 0}, {0, 120}, {480, 40});
  UiBuilder::CreateImage(gauge, "", Color(0.2f, 0.2f, 0.2f, 1));
  Image* fill = UiBuilder::CreateImage(gauge, "Fill", Color::FromRgba(0xE04040FF));
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0.6f);
  host.Step(0.016);

  const std::string path = std::string(TAVRIN_BUILD_DIR) + "/screenshots/ui_scripts.png";
  ASSERT_TRUE(host.Screenshot(path));
  const SurfaceBackend& shot = *host.GetUi().LastScreenshot();
  const uint32_t bg = shot.PixelAt(2, 2);
  for (Node* row : rows) {
    EXPECT_GT(Inked(shot, RectTransform::Of(row)->ScreenRect(), bg), 400) << row->name;
  }
  // Drawn glyphs, not missing-glyph boxes: the CJK faces have them, and the Korean line draws
  // differently from the box the Latin face would draw in its place.
  TTF_Font* kr = FontLibrary::Instance().Get(FontLibrary::kKorean, 44);
  TTF_Font* latin = FontLibrary::Instance().Get(FontLibrary::kLatin, 44);
  for (char32_t cp : {U'구', U'か', U'汉', U'與'}) {
    EXPECT_TRUE(FontLibrary::Instance().Provides(kr, cp));
    EXPECT_FALSE(FontLibrary::Instance().Provides(latin, cp));
  }
  EXPECT_TRUE(FontLibrary::Instance().Provides(latin, U'Ж'));
  // A Korean name in a Latin label falls back to a face that has it.
  EXPECT_NE(FontLibrary::Instance().ForGlyph(FontLibrary::kLatin, 44, U'구'), latin);
}

// A sprite of noise, so that a sample taken one source pixel off shows; some pixels are
// translucent unless it is opaque, and a border `margin` pixels wide is transparent.
SpritePtr Noise(int w, int h, uint32_t seed, bool opaque = false, int margin = 0) {
  auto sprite = std::make_shared<Sprite>();
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(surf->pixels);
  for (int i = 0; i < w * h; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const int x = i % w, y = i / w;
    const bool border = x < margin || y < margin || x >= w - margin || y >= h - margin;
    px[i] = border ? 0u : (seed >> 8) | ((i % 7) == 0 && !opaque ? 0x40000000u : 0xFF000000u);
  }
  sprite->surface = std::shared_ptr<SDL_Surface>(surf, [](SDL_Surface* p) { SDL_FreeSurface(p); });
  sprite->region = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return sprite;
}

DrawCommand SpriteAt(SpritePtr sprite, Rect rect) {
  DrawCommand c;
  c.kind = DrawKind::Sprite;
  c.sprite = std::move(sprite);
  c.rect = rect;
  c.color = Color::White();
  return c;
}

TEST(RenderSurfaceTest, RedrawingOnlyTheChangesGivesTheFullFramesPixels) {
  SpritePtr backdrop = Noise(97, 61, 1, true), unit = Noise(72, 72, 2), icon = Noise(40, 40, 3);
  TextStyle style;
  auto text = [&](const char* s) {
    return std::make_shared<const TextLayoutResult>(TextLayout::Layout(s, style, {300, 60}, 1.0f));
  };
  // Frame A, then frame B: a unit moves, one turns, a label changes, a clipped row scrolls, a
  // flash starts, a panel moves with an icon over it, a spark is added and a box goes. Nothing
  // else changes. The target's size is no whole number of tiles.
  auto frame = [&](bool b) {
    std::vector<DrawCommand> list;
    list.push_back(SpriteAt(backdrop, {0, 0, 720, 1280}));
    list.push_back(SpriteAt(unit, b ? Rect{213.4f, 500.2f, 123.3f, 123.3f} : Rect{200, 500, 123.3f, 123.3f}));
    DrawCommand turned = SpriteAt(unit, {400, 300, 100, 100});
    turned.rotation = b ? 30.0f : 10.0f;
    turned.size = {80, 80};
    list.push_back(turned);
    DrawCommand still = SpriteAt(unit, {560, 900, 150, 150});
    still.flipX = true;
    still.flash = b ? 0.6f : 0.0f;
    list.push_back(still);
    DrawCommand row = SpriteAt(icon, {50, b ? 1010.0f : 1000.0f, 90, 90});
    row.clipped = true;
    row.clip = {40, 1020, 200, 60};
    list.push_back(row);
    DrawCommand label;
    label.kind = DrawKind::Text;
    label.rect = {100, 100, 300, 60};
    label.color = Color::White();
    label.text = text(b ? "Gold 1,250" : "Gold 1,240");
    label.outlineColor = Color::Black();
    label.outlineWidth = 2;
    list.push_back(label);
    // An opaque panel over part of the scene, which moves: what it hides need not be drawn.
    DrawCommand panel;
    panel.rect = {0, b ? 620.0f : 600.0f, 710, 700};
    panel.color = Color::FromRgba(0x203040FF);
    list.push_back(panel);
    list.push_back(SpriteAt(icon, {b ? 330.0f : 320.0f, 1200, 64, 64}));
    if (!b) {
      DrawCommand box;
      box.rect = {600, 40, 80, 30};
      box.color = Color(1, 0, 0, 0.5f);
      list.push_back(box);
    } else {
      DrawCommand spark = SpriteAt(icon, {300, 700, 64, 64});
      spark.blend = BlendMode::Additive;
      list.push_back(spark);
    }
    return list;
  };
  SurfaceBackend changes, full;
  const Color clear = Color::FromRgba(0x102030FF);
  int area = 0;
  for (const auto& r : changes.RenderChanges(frame(false), 710, 1270, clear)) area += r.w * r.h;
  EXPECT_EQ(area, 710 * 1270) << "the first frame is drawn whole";
  std::vector<SurfaceBackend::Region> redrawn = changes.RenderChanges(frame(true), 710, 1270, clear);
  full.Render(frame(true), 710, 1270, clear);
  int wrong = 0;
  area = 0;
  for (const auto& r : redrawn) area += r.w * r.h;
  for (int y = 0; y < 1270; ++y) {
    for (int x = 0; x < 710; ++x) wrong += changes.PixelAt(x, y) != full.PixelAt(x, y);
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(area, 0);
  EXPECT_LT(area, 710 * 1270 / 3);
  // The same list again: nothing to draw.
  EXPECT_TRUE(changes.RenderChanges(frame(true), 710, 1270, clear).empty());
  // Only a colour tag of the label changes: its plain text is the same, its pixels are not.
  std::vector<DrawCommand> recoloured = frame(true);
  style.color = Color::FromRgba(0xFFD040FF);
  recoloured[5].text = text("Gold 1,250");
  EXPECT_FALSE(changes.RenderChanges(recoloured, 710, 1270, clear).empty());
}

// A flash drawn over a sprite that a mask cuts stays on the sprite's own pixels.
TEST(RenderSurfaceTest, FlashStaysOnTheSpriteWhereAClipCutsIt) {
  SpritePtr unit = Noise(40, 40, 5);
  DrawCommand cut = SpriteAt(unit, {100, 100, 40, 40});
  cut.flash = 0.7f;
  cut.clipped = true;
  cut.clip = {113, 90, 60, 60};
  DrawCommand whole = SpriteAt(unit, {300, 100, 40, 40});
  whole.flash = 0.7f;
  SurfaceBackend surface;
  surface.Render({cut, whole}, 400, 200, Color::FromRgba(0x102030FF));
  int wrong = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 13; x < 40; ++x) wrong += surface.PixelAt(100 + x, 100 + y) != surface.PixelAt(300 + x, 100 + y);
  }
  EXPECT_EQ(wrong, 0);
}

// Frames of every kind of command, most of them kept from one frame to the next, drawn in
// changed parts: each gives the pixels of the frame drawn whole.
TEST(RenderSurfaceTest, SeededFramesDrawnInPartsMatchTheWholeFrames) {
  // Small and large images (large ones are stretched once per size), opaque, translucent and
  // with transparent borders.
  const SpritePtr sprites[] = {Noise(97, 61, 1, true),         Noise(72, 72, 2),   Noise(40, 40, 3, false, 9),
                               Noise(150, 90, 4, true, 20),    Noise(64, 64, 6, true), Noise(300, 260, 7, true),
                               Noise(320, 240, 8, false, 30)};
  uint32_t seed = 12345;
  auto rnd = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  TextStyle style;
  const int width = 360, height = 640;
  const Color clear = Color::FromRgba(0x102030FF);
  SurfaceBackend parts, whole;
  std::vector<DrawCommand> list;
  for (int frame = 0; frame < 30; ++frame) {
    for (size_t i = 0; i < 48; ++i) {
      if (frame > 0 && (i + static_cast<size_t>(frame)) % 4 != 0) continue;  // kept as it was
      DrawCommand c;
      const size_t kind = i % 6;
      c.kind = kind < 2 ? DrawKind::Rect : kind < 5 ? DrawKind::Sprite : DrawKind::Text;
      const float big = i < 6 ? 500.0f : 160.0f;
      c.rect = {rnd() * 400 - 40, rnd() * 700 - 40, 8 + rnd() * big, 8 + rnd() * big};
      c.color = Color(rnd(), rnd(), rnd(), rnd() < 0.4f ? 1.0f : rnd());
      if (c.kind == DrawKind::Sprite) {
        c.sprite = sprites[(i * 7 + static_cast<size_t>(frame) / 10) % std::size(sprites)];
        if (rnd() < 0.3f) {  // drawn at its own size
          c.rect = {std::floor(c.rect.x), std::floor(c.rect.y), c.sprite->region.width, c.sprite->region.height};
        }
        if (rnd() < 0.5f) c.color = Color::White().WithAlpha(rnd() < 0.6f ? 1.0f : rnd());
        c.flipX = rnd() < 0.3f;
        if (rnd() < 0.15f) c.flash = rnd();
        const float way = rnd(), amount = rnd();
        if (way < 0.08f) {
          c.blend = BlendMode::Additive;
        } else if (way < 0.14f) {
          c.rotation = amount * 90.0f;
          c.size = {c.rect.width * 0.7f, c.rect.height * 0.7f};
        } else if (way < 0.2f) {
          c.fill = FillMethod::Horizontal, c.fillAmount = amount;
        } else if (way < 0.24f) {
          c.fill = FillMethod::Radial360, c.fillAmount = amount;
        }
      } else if (c.kind == DrawKind::Text) {
        style.color = Color(rnd(), rnd(), 1.0f, 1.0f);
        c.text = std::make_shared<const TextLayoutResult>(
            TextLayout::Layout(i % 2 ? "Gold 1,250" : "Stage 12", style, {200, 50}, 1.0f));
        if (rnd() < 0.5f) c.outlineColor = Color::Black(), c.outlineWidth = 2.0f;
        if (rnd() < 0.3f) c.shadowColor = Color(0, 0, 0, 0.5f), c.shadowOffset = {2, -2};
      }
      if (rnd() < 0.15f) c.clipped = true, c.clip = {rnd() * 200, rnd() * 400, 60 + rnd() * 200, 60 + rnd() * 300};
      if (list.size() <= i) list.resize(i + 1);
      list[i] = c;
    }
    parts.RenderChanges(list, width, height, clear);
    whole.Render(list, width, height, clear);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) wrong += parts.PixelAt(x, y) != whole.PixelAt(x, y);
    }
    ASSERT_EQ(wrong, 0) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine
