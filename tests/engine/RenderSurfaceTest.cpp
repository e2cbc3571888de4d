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

}  // namespace
}  // namespace engine
