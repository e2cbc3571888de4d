#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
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
      bigger.wrap = false;  // one line, the word whole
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

// The lines of a layout, as drawn (pieces of one line share their top).
std::vector<std::string> Lines(const TextLayoutResult& r) {
  std::vector<std::string> lines;
  float y = -1e9f;
  for (const TextPiece& p : r.pieces) {
    float baseline = p.y + static_cast<float>(TTF_FontAscent(p.font));
    if (lines.empty() || std::fabs(baseline - y) > 1.0f) lines.emplace_back();
    lines.back() += p.text;
    y = baseline;
  }
  return lines;
}

// Fitting keeps words whole: a label first shrinks (down to its smallest size), lines break
// only between words (Korean at its spaces; Chinese and Japanese between characters, but not
// before closing punctuation); only a word too wide for a line at the smallest size breaks
// inside; what still does not fit ends in an ellipsis.
TEST(TextFitTest, FittingShrinksBeforeItBreaksAWordAndFollowsEachLanguagesLineBreaks) {
  struct Case {
    const char* what;
    const char* text;
    const char* font;
    float size;
    Vector2 box;
    std::vector<std::string> lines;  // as drawn; empty: only checked to fit
    bool shrinks;
  };
  const Case cases[] = {
      {"a word that fits alone shrinks instead of breaking", "Achievements", FontLibrary::kLatin, 20, {110, 50}, {"Achievements"}, true},
      {"words wrap at full size when the lines fit", "Sound effects", FontLibrary::kLatin, 20, {120, 56}, {"Sound", "effects"}, false},
      {"German compound: shrinks, stays whole", "Soundeffekte", FontLibrary::kLatin, 30, {150, 40}, {"Soundeffekte"}, true},
      {"Korean breaks at its spaces", "스킬 준비 알림", FontLibrary::kKorean, 30, {130, 90}, {"스킬 준비", "알림"}, false},
      {"Japanese keeps the full stop on its line", "ゲームを始める。", FontLibrary::kJapanese, 30, {212, 90}, {}, false},
      {"a word too wide at the smallest size breaks inside", "Ausrüstungsverbesserung", FontLibrary::kLatin, 30, {90, 200}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStyle s = Style(c.size, true);
    s.fontName = c.font;
    s.minFontSize = 0.0f;  // the default: 60 % of the size, at least kSmallestFontSize
    s.ellipsis = true;
    TextLayoutResult r = TextLayout::Layout(c.text, s, c.box, 1.0f);
    EXPECT_TRUE(TextLayout::Fits(r, c.box)) << r.contentSize.x << "x" << r.contentSize.y;
    EXPECT_FALSE(r.truncated);
    EXPECT_EQ(r.fontSize < c.size, c.shrinks) << r.fontSize;
    EXPECT_GE(r.fontSize, TextLayout::MinFontSize(s));
    std::vector<std::string> lines = Lines(r);
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines);
    }
    for (size_t i = 1; i < lines.size(); ++i) {
      EXPECT_FALSE(lines[i].starts_with("。")) << "a line starts with the full stop";
    }
  }
  // Smaller than the smallest size allows: cut with an ellipsis, words kept as far as they go.
  TextStyle s = Style(24, true);
  s.ellipsis = true;
  s.minFontSize = 0.0f;
  TextLayoutResult cut = TextLayout::Layout("Compensation for the server maintenance", s, {150, 30}, 1.0f);
  EXPECT_TRUE(cut.truncated);
  EXPECT_TRUE(TextLayout::Fits(cut, {150, 30}));
  EXPECT_EQ(cut.fontSize, 15.0f) << "the smallest whole size at or above 60 % of 24";
}

// A character that no text font has (an emoji in a player's name) is drawn with the symbol font
// where one is installed, else as the replacement mark; joiners and variation selectors vanish.
TEST(TextFitTest, ACharacterOutsideTheTextFontsFallsBackToASymbolFontOrAVisibleMark) {
  TextStyle s = Style(28, false);
  s.bestFit = false;
  // A slice of pizza: in no text font, in the symbol font.
  TextLayoutResult r = TextLayout::Layout("Ann\U0001F355\u200D", s, {0, 0}, 1.0f);
  FontLibrary& fonts = FontLibrary::Instance();
  std::string drawn;
  bool shown = false;
  for (const TextPiece& p : r.pieces) {
    drawn += p.text;
    if (p.text == "\U0001F355") shown = fonts.Provides(p.font, 0x1F355);
    if (p.text == "\uFFFD") shown = fonts.Provides(p.font, 0xFFFD);
  }
  EXPECT_TRUE(drawn == "Ann\U0001F355" || drawn == "Ann\uFFFD") << drawn;
  EXPECT_TRUE(shown) << "drawn with a font that has no glyph for it";
  // Without the symbol font: the mark.
  fonts.SetFontFile(FontLibrary::kSymbols, std::string(TAVRIN_BUILD_DIR) + "/no-such-font.ttf", 0);
  TextLayoutResult mark = TextLayout::Layout("\U0001F355", s, {0, 0}, 1.0f);
  ASSERT_EQ(mark.pieces.size(), 1u);
  EXPECT_EQ(mark.pieces[0].text, "\uFFFD");
  EXPECT_TRUE(fonts.Provides(mark.pieces[0].font, 0xFFFD));
  fonts.SetFontFile(FontLibrary::kSymbols, "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf", 0);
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
