/*
 * Checks the path from marked-up text to measured lines: tags become styled runs, bytes become
 * code points, and text is broken to a width. It calls RichText and TextLayout directly, with no
 * host, scene or frame. Text that does not form a valid tag must survive unchanged, and malformed
 * bytes must still yield something and let decoding go on.
 */
#include <gtest/gtest.h>

#include "engine/RichText.h"
#include "engine/TextLayout.h"

namespace engine {
namespace {

TEST(UiRichTextTest, ParsesColourAndSizeTags) {
  const Color base = Color::White();
  struct Case {
    const char* text;
    std::vector<TextRun> want;
  };
  const Color red = Color::FromRgba(0xFF0000FF);
  // Base size is 20, so 50% gives 10. A six-digit colour is opaque, while eight digits carry their
  // own alpha. An unclosed tag holds to the end of the text.
  const Case cases[] = {
      {"plain", {{"plain", base, 20}}},
      {"a<color=red>b</color>c", {{"a", base, 20}, {"b", red, 20}, {"c", base, 20}}},
      {"<color=#FF7F00>Hi</color>", {{"Hi", Color::FromRgba(0xFF7F00FF), 20}}},
      {"<color=\"#00FF0080\">x</color>", {{"x", Color::FromRgba(0x00FF0080), 20}}},
      {"<size=40>big</size><size=50%>s</size>", {{"big", base, 40}, {"s", base, 10}}},
      {"<color=red><size=30>n</size></color>", {{"n", red, 30}}},
      // What is not a tag we know shows as typed.
      {"<b>x</b>", {{"<b>x</b>", base, 20}}},
      {"<color=nope>x", {{"<color=nope>x", base, 20}}},
      {"</color>x", {{"</color>x", base, 20}}},
      {"1 < 2 <", {{"1 < 2 <", base, 20}}},
      {"<color=red>open", {{"open", red, 20}}},
      {"<size=-3>x", {{"<size=-3>x", base, 20}}},
  };
  // Whole lists are compared, so text in one style must also come back as a single run.
  for (const Case& c : cases) {
    EXPECT_EQ(RichText::Parse(c.text, base, 20), c.want) << c.text;
  }
}

TEST(UiRichTextTest, EscapedTextShowsAsTyped) {
  const char* typed[] = {"<color=red>hacker</color>", "</noparse><size=90>x", "a<b", "<<>>",
                         "plain", "<noparse>"};
  for (const char* t : typed) {
    // Escaping and then stripping must give back the input exactly, even when it contains noparse
    // tags itself.
    std::string shown = RichText::StripTags(RichText::Escape(t));
    EXPECT_EQ(shown, t);
    // Inside the game's own tags it stays literal and keeps their colour.
    auto runs = RichText::Parse("<color=yellow>" + RichText::Escape(t) + "</color>!",
                                Color::White(), 20);
    ASSERT_FALSE(runs.empty());
    // The first run must hold the whole typed text in yellow: had a tag inside it taken effect,
    // the run would be split or coloured otherwise.
    EXPECT_EQ(runs[0].text, t);
    EXPECT_EQ(runs[0].color, Color::FromRgba(0xFFFF00FF));
  }
}

TEST(UiRichTextTest, Utf8DecodingRejectsMalformedBytes) {
  struct Case {
    std::string bytes;
    std::vector<char32_t> want;
  };
  // The number of replacement characters shows how many bytes each bad sequence uses up: the
  // three-byte surrogate gives one, while the two bytes of the cut-short one give one each.
  const Case cases[] = {
      {"A\xD0\x96", {'A', 0x416}},
      {"\xEA\xB0\x80", {0xAC00}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // overlong
      {"\xE0\x80\xAF", {0xFFFD}},
      {"\xED\xA0\x80", {0xFFFD}},  // surrogate
      {"\xE4\xB8", {0xFFFD, 0xFFFD}},  // cut short
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // NextCodepoint moves i forward itself; the loop ends only because bad input advances it too.
    size_t i = 0;
    while (i < c.bytes.size()) got.push_back(TextLayout::NextCodepoint(c.bytes, i));
    EXPECT_EQ(got, c.want);
  }
}

TEST(UiRichTextTest, WrapsAtSpacesAndBetweenCjkCharacters) {
  TextStyle style;
  style.fontSize = 20;
  // A height of 0 does not limit the lines, as two or more are expected.
  auto latin = TextLayout::Layout("alpha beta gamma delta", style, {120, 0}, 1.0f);
  EXPECT_GE(latin.lineCount, 2);
  for (const auto& p : latin.pieces) EXPECT_LE(p.x + p.width, 120.5f);
  style.fontName = "NotoSansCJK-KR";
  // No spaces: Korean and Chinese still break between characters.
  auto cjk = TextLayout::Layout("가나다라마바사아자차카타파하汉字漢字", style, {100, 0}, 1.0f);
  EXPECT_GE(cjk.lineCount, 3);
  for (const auto& p : cjk.pieces) EXPECT_LE(p.x + p.width, 100.5f);
  Vector2 pref = TextLayout::PreferredSize("가나다", style);
  // No box is passed here, so this is the unwrapped size; the bounds are loose to allow for font
  // metrics.
  EXPECT_GT(pref.x, 40.0f);
  EXPECT_GT(pref.y, 15.0f);
}

}  // namespace
}  // namespace engine
