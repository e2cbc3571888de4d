#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/Json.h"
#include "engine/FontLibrary.h"
#include "engine/HeadlessHost.h"
#include "engine/RecordingBackend.h"
#include "engine/SurfaceBackend.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/UiBuilder.h"

namespace engine {
namespace {

TextStyle Style(float size, bool wrap) {
  TextStyle s;
  s.fontSize = size;
  s.wrap = wrap;
  s.bestFit = true;
  s.minFontSize = 14.0f;
  return s;
}

TEST(TextFitTest, BestFitShrinksToTheLargestSizeThatFitsThenCutsWithAnEllipsis) {
  const std::string german = "Ausrüstungsverbesserungsmaterialien";
  struct Case {
    const char* what;
    Vector2 box;
    bool wrap, ellipsis;
    bool shrinks, truncated, overflows;
  };
  const Case cases[] = {
      {"fits as it is", {2000, 60}, false, false, false, false, false},
      {"shrinks on one line", {300, 60}, false, false, true, false, false},
      {"too long even at the smallest size", {120, 60}, false, false, true, false, true},
      {"then cut", {120, 60}, false, true, true, true, false},
      {"wrapped, shrinks to the box's height", {300, 40}, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStyle s = Style(40.0f, c.wrap);
    s.ellipsis = c.ellipsis;
    TextLayoutResult r = TextLayout::Layout(german, s, c.box, 1.0f);
    EXPECT_EQ(r.fontSize < 40.0f, c.shrinks) << r.fontSize;
    EXPECT_GE(r.fontSize, 14.0f);
    EXPECT_EQ(r.truncated, c.truncated);
    EXPECT_EQ(r.overflows, c.overflows);
    EXPECT_EQ(TextLayout::Fits(r, c.box), !c.overflows);
    if (c.shrinks && !c.overflows && !c.truncated) {
      // One pixel larger would not fit.
      TextStyle bigger = s;
      bigger.bestFit = false;
      bigger.fontSize = r.fontSize + 1.0f;
      EXPECT_FALSE(TextLayout::Fits(TextLayout::Layout(german, bigger, c.box, 1.0f), c.box));
    }
    if (c.truncated) {
      std::string shown;
      for (const TextPiece& p : r.pieces) shown += p.text;
      EXPECT_TRUE(shown.ends_with("\u2026")) << shown;
      EXPECT_TRUE(german.starts_with(shown.substr(0, shown.size() - 3))) << shown;
    }
  }
}

// Every text of the game's Language table, in all seven languages, laid into the room the
// screens give it: a button or label (one line) for short texts, a popup's body (wrapped) for the
// rest. Best fit may shrink them down to the smallest readable size, never past it.
TEST(TextFitTest, EveryLanguageRowFitsTheWidthsTheScreensGiveIt) {
  std::ifstream in(std::string(TAVRIN_CONTENT_DIR) + "/spec/tavrinhold-spec-1.json");
  std::stringstream text;
  text << in.rdbuf();
  base::Json spec;
  ASSERT_TRUE(base::ParseJson(text.str(), spec));
  const base::Json& rows = spec["Language"];
  ASSERT_GT(rows.size(), 1000u);
  struct Column {
    const char* key;
    const char* font;
  };
  const Column columns[] = {{"en", FontLibrary::kLatin},      {"de", FontLibrary::kLatin},
                            {"ru", FontLibrary::kLatin},      {"kr", FontLibrary::kKorean},
                            {"jp", FontLibrary::kJapanese},   {"sc", FontLibrary::kSimplifiedChinese},
                            {"tc", FontLibrary::kTraditionalChinese}};
  // The label of a button (the 220 x 56 of the lobby's buttons, two lines at most when small)
  // and a popup's body text.
  const Vector2 label{220, 56}, body{600, 360};
  int checked = 0;
  std::vector<std::string> misfits;
  for (const base::Json& row : rows) {
    std::string en = row.value("en", "");
    bool isLabel = en.size() <= 24 && en.find('\n') == std::string::npos;
    for (const Column& col : columns) {
      std::string t = row.value(col.key, "");
      TextStyle s = Style(isLabel ? 30.0f : 26.0f, true);
      s.fontName = col.font;
      TextLayoutResult r = TextLayout::Layout(t, s, isLabel ? label : body, 1.0f);
      ++checked;
      if (r.overflows) {
        misfits.push_back(std::to_string(row.value("id", 0)) + " " + col.key + ": " + t);
      }
    }
  }
  EXPECT_EQ(checked, static_cast<int>(rows.size()) * 7);
  for (size_t i = 0; i < misfits.size() && i < 10; ++i) ADD_FAILURE() << "does not fit: " << misfits[i];
  EXPECT_EQ(misfits.size(), 0u);
}

TEST(TextFitTest, LongGermanLabelWithOutlineAndShadowOnTheSurface) {
  HeadlessHost host;
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  UiBuilder::CreateImage(canvas, "Bg", Color::FromRgba(0x30405AFF));
  Node* button = UiBuilder::CreateRect(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 56});
  UiBuilder::CreateImage(button, "Face", Color::FromRgba(0xC8872BFF));
  Text* label = UiBuilder::CreateText(button, "Label", "Ausrüstungsverbesserung", 30, Color::White(),
                                      TextAnchor::MiddleCenter);
  label->wrap = false;
  label->bestFit = true;
  label->outlineColor = Color::Black();
  label->outlineWidth = 2.0f;
  label->shadowColor = Color(0, 0, 0, 0.5f);
  RecordingBackend rec;
  host.GetUi().SetBackend(&rec);
  host.Step(0.016);
  const DrawCommand* c = rec.Find("Label");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->text, nullptr);
  EXPECT_LT(c->text->fontSize, 30.0f);
  EXPECT_LE(c->text->contentSize.x, c->rect.width + 0.5f);
  EXPECT_EQ(c->outlineColor, Color::Black());
  ASSERT_TRUE(host.GetUi().Screenshot(std::string(TAVRIN_BUILD_DIR) + "/screenshots/engine/german_label.png"));
  // The outline draws black next to the white glyphs inside the button.
  const SurfaceBackend& s = *host.GetUi().LastScreenshot();
  int black = 0, white = 0;
  for (int y = static_cast<int>(c->rect.y); y < static_cast<int>(c->rect.yMax()); ++y) {
    for (int x = static_cast<int>(c->rect.x); x < static_cast<int>(c->rect.xMax()); ++x) {
      uint32_t p = s.PixelAt(x, y) & 0xFFFFFF;
      black += p == 0;
      white += (p & 0xF0F0F0) == 0xF0F0F0;
    }
  }
  EXPECT_GT(black, 100);
  EXPECT_GT(white, 40);
}

}  // namespace
}  // namespace engine
