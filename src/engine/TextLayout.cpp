#include "engine/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/FontLibrary.h"
#include "engine/RichText.h"

namespace engine {
namespace {

struct Atom {
  std::string text;
  TTF_Font* font = nullptr;
  Color color;
  float width = 0.0f;
  bool space = false;
  bool newline = false;
  bool breakBefore = false;
  bool ideograph = false;
  int pixels = 0;
};

// A line's room for one face: its ascent and its height. The CJK faces carry a tall ascent and
// descent (about 1.45 em in all) that their glyphs never fill; a line gives a face at most 1 em
// above the baseline and a quarter em below, which is what the Latin faces use anyway, so
// that a CJK label fits the same box as a Latin one. The glyph surface keeps its own metrics
// (its blank top may lie above the line).
float LineAscent(TTF_Font* font, int pixels) {
  return std::min(static_cast<float>(TTF_FontAscent(font)), static_cast<float>(pixels));
}

float LineHeight(TTF_Font* font, int pixels) {
  float descent = std::min(static_cast<float>(-TTF_FontDescent(font)), pixels * 0.25f);
  return std::min(static_cast<float>(TTF_FontLineSkip(font)), LineAscent(font, pixels) + descent);
}

float Measure(TTF_Font* font, const std::string& text) {
  if (!font || text.empty()) return 0.0f;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
  return static_cast<float>(w);
}

char32_t LastCodepoint(const std::string& t) {
  if (t.empty()) return 0;
  size_t p = t.size() - 1;
  while (p > 0 && (static_cast<unsigned char>(t[p]) & 0xC0) == 0x80) --p;
  return TextLayout::NextCodepoint(t, p);
}

}  // namespace

char32_t TextLayout::NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  size_t extra = 0;
  char32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    extra = 1, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    extra = 2, cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    extra = 3, cp = c & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (s.size() - i <= extra) {
    ++i;
    return 0xFFFD;
  }
  for (size_t k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0xFFFD;
  }
  return cp;
}

bool TextLayout::IsCjk(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

bool TextLayout::IsHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7FF);
}

bool TextLayout::IsClosingPunctuation(char32_t c) {
  static constexpr std::u32string_view closing =
      U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u3015\u3009\u300B"
      U"\u201D\u2019\u30FB\u30FC\u3005\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087"
      U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\uFF5E\u301C,.!?:;)]}\u2026%";
  return c != 0 && closing.find(c) != std::u32string_view::npos;
}

bool TextLayout::IsOpeningPunctuation(char32_t c) {
  static constexpr std::u32string_view opening = U"\uFF08\u300C\u300E\u3010\u3014\u3008\u300A\u201C\u2018([{";
  return c != 0 && opening.find(c) != std::u32string_view::npos;
}

namespace {

TextLayoutResult LayoutOnce(std::string_view text, const TextStyle& style, Vector2 boxSize,
                            float scale, bool breakWords);

TextLayoutResult At(std::string_view text, const TextStyle& style, float fontSize, Vector2 boxSize,
                    float scale, bool breakWords) {
  TextStyle s = style;
  s.fontSize = fontSize;
  TextLayoutResult r = LayoutOnce(text, s, boxSize, scale, breakWords);
  r.fontSize = fontSize;
  return r;
}

}  // namespace

bool TextLayout::Fits(const TextLayoutResult& r, Vector2 boxSize) {
  return (boxSize.x <= 0.0f || r.contentSize.x <= boxSize.x + 0.5f) &&
         (boxSize.y <= 0.0f || r.contentSize.y <= boxSize.y + 0.5f);
}

float TextLayout::MinFontSize(const TextStyle& style) {
  float min = style.minFontSize > 0.0f ? style.minFontSize : std::max(kSmallestFontSize, style.fontSize * 0.6f);
  return std::min(min, style.fontSize);
}

// Fitting, in the order a reader minds least: the asked size with lines broken only between
// words (and where Chinese and Japanese allow); then the largest smaller size, down to the
// smallest allowed, that fits so; then, at the smallest size, a word too wide for a line
// broken between its characters; then what still does not fit cut with an ellipsis.
TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style,
                                    Vector2 boxSize, float scale) {
  if (scale <= 0.0f) scale = 1.0f;
  const bool fitting = style.bestFit || style.ellipsis;
  TextLayoutResult r = At(text, style, style.fontSize, boxSize, scale, !fitting);
  if (Fits(r, boxSize) || !fitting) {
    r.overflows = !Fits(r, boxSize);
    return r;
  }
  float size = style.fontSize;
  if (style.bestFit) {
    // The largest whole pixel size between the smallest allowed and the asked one that fits.
    int lo = std::max(1, static_cast<int>(std::ceil(MinFontSize(style) * scale - 0.01f)));
    int hi = std::max(lo, static_cast<int>(std::lround(style.fontSize * scale)) - 1);
    TextLayoutResult best = At(text, style, static_cast<float>(lo) / scale, boxSize, scale, false);
    if (Fits(best, boxSize)) {
      while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult t = At(text, style, static_cast<float>(mid) / scale, boxSize, scale, false);
        if (Fits(t, boxSize)) {
          lo = mid, best = std::move(t);
        } else {
          hi = mid - 1;
        }
      }
      return best;
    }
    size = static_cast<float>(lo) / scale;
    r = std::move(best);
  }
  if (style.wrap && boxSize.x > 0.0f) {
    TextLayoutResult broken = At(text, style, size, boxSize, scale, true);
    if (Fits(broken, boxSize) || !style.ellipsis) {
      broken.overflows = !Fits(broken, boxSize);
      return broken;
    }
  }
  if (!style.ellipsis) {
    r.overflows = true;
    return r;
  }
  // The longest start of the plain text that fits with "…" after it.
  std::string plain = style.richText ? RichText::StripTags(text) : std::string(text);
  std::vector<size_t> cuts;
  for (size_t i = 0; i < plain.size();) {
    NextCodepoint(plain, i);
    cuts.push_back(i);
  }
  TextStyle s = style;
  s.richText = false;
  auto attempt = [&](size_t n) {
    std::string t = plain.substr(0, n == 0 ? 0 : cuts[n - 1]);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.pop_back();
    TextLayoutResult lr = At(t + "\u2026", s, size, boxSize, scale, false);
    lr.truncated = true;
    return lr;
  };
  size_t lo = 0, hi = cuts.size();
  TextLayoutResult best = attempt(0);
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    TextLayoutResult t = attempt(mid);
    if (Fits(t, boxSize)) {
      lo = mid, best = std::move(t);
    } else {
      hi = mid - 1;
    }
  }
  best.overflows = !Fits(best, boxSize);
  return best;
}

namespace {

TextLayoutResult LayoutOnce(std::string_view text, const TextStyle& style, Vector2 boxSize,
                            float scale, bool breakWords) {
  TextLayoutResult result;
  if (scale <= 0.0f) scale = 1.0f;
  FontLibrary& fonts = FontLibrary::Instance();
  const int basePixels = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));

  // 1. Runs into atoms (the units between which a line may break).
  std::vector<Atom> atoms;
  for (const TextRun& run : RichText::Parse(text, style.color, style.fontSize, style.richText)) {
    int pixels = std::max(1, static_cast<int>(std::lround(run.size * scale)));
    size_t i = 0;
    while (i < run.text.size()) {
      size_t start = i;
      char32_t cp = TextLayout::NextCodepoint(run.text, i);
      if (cp == '\r') continue;
      if (cp == '\n') {
        Atom a;
        a.newline = true;
        atoms.push_back(a);
        continue;
      }
      bool space = cp == ' ' || cp == '\t' || cp == 0x3000;
      // Chinese characters and kana each stand alone (a line may break between them); Hangul
      // syllables, like letters, make words that break at spaces.
      bool ideograph = TextLayout::IsCjk(cp) && !TextLayout::IsHangul(cp);
      // Joiners and variation selectors only matter to a shaper, which this layout is not:
      // they take no room (a face may draw them as a box).
      if (cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF)) continue;
      TTF_Font* font = fonts.ForGlyph(style.fontName, pixels, cp);
      std::string glyph = run.text.substr(start, i - start);
      if (!fonts.Provides(font, cp) && cp >= 0x80) {
        // A character no font has shows the replacement mark rather than an empty box.
        glyph = "\uFFFD";
        font = fonts.ForGlyph(style.fontName, pixels, 0xFFFD);
      }
      Atom* last = atoms.empty() ? nullptr : &atoms.back();
      char32_t lastCp = last && !last->newline ? LastCodepoint(last->text) : 0;
      bool lastIsWord = last && !last->newline && !last->space && !last->ideograph;
      // A compound may break after its hyphen ("Spielzeit-" / "Event").
      bool afterHyphen = lastIsWord && (lastCp == '-' || lastCp == 0x2010) && !space && cp >= 'A' &&
                         !TextLayout::IsClosingPunctuation(cp) && last->text.size() > 1;
      bool extend = last && !last->newline && last->font == font && last->color == run.color &&
                    !ideograph && !afterHyphen && ((space && last->space) || (!space && lastIsWord));
      if (extend) {
        last->text.append(glyph);
      } else {
        Atom a;
        a.font = font;
        a.color = run.color;
        a.space = space;
        a.ideograph = ideograph;
        a.pixels = pixels;
        a.text.append(glyph);
        // A line may break after a space and on either side of a Chinese or Japanese
        // character, never inside a word whose style changes, before closing punctuation or
        // after opening punctuation.
        a.breakBefore = afterHyphen || (!space && (ideograph || !lastIsWord) && !TextLayout::IsClosingPunctuation(cp) &&
                                        !TextLayout::IsOpeningPunctuation(lastCp));
        atoms.push_back(std::move(a));
      }
    }
  }
  for (Atom& a : atoms) a.width = a.newline ? 0.0f : Measure(a.font, a.text);

  // 2. Words wider than the box break between their characters (when that is allowed).
  const float maxWidth = style.wrap && boxSize.x > 0.0f ? boxSize.x : 0.0f;
  if (maxWidth > 0.0f && breakWords) {
    std::vector<Atom> split;
    for (Atom& a : atoms) {
      if (a.space || a.newline || a.width <= maxWidth) {
        split.push_back(std::move(a));
        continue;
      }
      size_t i = 0;
      bool first = true;
      while (i < a.text.size()) {
        size_t s = i;
        TextLayout::NextCodepoint(a.text, i);
        Atom c = a;
        c.text = a.text.substr(s, i - s);
        c.width = Measure(c.font, c.text);
        c.breakBefore = first ? a.breakBefore : true;
        first = false;
        split.push_back(std::move(c));
      }
    }
    atoms = std::move(split);
  }

  // 3. Lines.
  struct Line {
    size_t begin = 0, end = 0;
    float width = 0.0f;
    float ascent = 0.0f;
    float height = 0.0f;
  };
  std::vector<Line> lines;
  TTF_Font* baseFont = fonts.Get(style.fontName, basePixels);
  float baseAscent = baseFont ? LineAscent(baseFont, basePixels) : basePixels * 0.8f;
  float baseHeight = baseFont ? LineHeight(baseFont, basePixels) : basePixels * 1.2f;
  Line cur;
  float pendingSpace = 0.0f;
  auto finish = [&](size_t end) {
    cur.end = end;
    if (cur.height <= 0.0f) cur.height = baseHeight, cur.ascent = baseAscent;
    lines.push_back(cur);
    cur = Line{};
    cur.begin = end;
    pendingSpace = 0.0f;
  };
  // The last place in the current line where it may break, and the line's width before it.
  size_t lastBreak = 0;
  float widthAtBreak = 0.0f;
  for (size_t k = 0; k < atoms.size(); ++k) {
    const Atom& a = atoms[k];
    if (a.newline) {
      finish(k);
      cur.begin = k + 1;
      lastBreak = 0;
      continue;
    }
    if (a.space) {
      if (cur.end != cur.begin || cur.width > 0.0f) pendingSpace += a.width;
      cur.end = k + 1;
      continue;
    }
    if (maxWidth > 0.0f && cur.width > 0.0f && cur.width + pendingSpace + a.width > maxWidth + 0.01f) {
      if (a.breakBefore) {
        finish(k);
        lastBreak = 0;
      } else if (lastBreak > cur.begin) {
        // No break before this atom (closing punctuation, the rest of a word in another
        // style): the line ends at its last break and the atoms after it start the next.
        cur.width = widthAtBreak;
        finish(lastBreak);
        k = lastBreak - 1;
        lastBreak = 0;
        continue;
      }
    }
    if (a.breakBefore && cur.width > 0.0f) lastBreak = k, widthAtBreak = cur.width;
    cur.width += pendingSpace + a.width;
    pendingSpace = 0.0f;
    cur.end = k + 1;
    if (a.font) {
      cur.ascent = std::max(cur.ascent, LineAscent(a.font, a.pixels));
      cur.height = std::max(cur.height, LineHeight(a.font, a.pixels));
    }
  }
  finish(atoms.size());

  // 4. Placement.
  float total = 0.0f;
  for (size_t l = 0; l < lines.size(); ++l) {
    total += l + 1 < lines.size() ? lines[l].height * style.lineSpacing : lines[l].height;
  }
  float maxLine = 0.0f;
  for (const Line& l : lines) maxLine = std::max(maxLine, l.width);
  float y = (boxSize.y - total) * VerticalFraction(style.alignment);
  if (boxSize.y <= 0.0f) y = 0.0f;
  float hf = HorizontalFraction(style.alignment);
  for (const Line& line : lines) {
    float x = boxSize.x > 0.0f ? (boxSize.x - line.width) * hf : (maxLine - line.width) * hf;
    float pen = 0.0f;
    bool started = false;
    for (size_t k = line.begin; k < line.end && k < atoms.size(); ++k) {
      const Atom& a = atoms[k];
      if (a.newline) continue;
      if (a.space && !started) continue;  // leading spaces of a wrapped line are dropped
      if (a.space) {
        // Trailing spaces of a line take no room.
        bool trailing = true;
        for (size_t j = k + 1; j < line.end; ++j) trailing = trailing && atoms[j].space;
        if (trailing) break;
      }
      started = true;
      float ascent = a.font ? static_cast<float>(TTF_FontAscent(a.font)) : line.ascent;
      float py = y + line.ascent - ascent;
      TextPiece* last = result.pieces.empty() ? nullptr : &result.pieces.back();
      if (last && last->font == a.font && last->color == a.color && last->y == py &&
          std::fabs(last->x + last->width - (x + pen)) < 0.01f) {
        last->text += a.text;
        last->width += a.width;
      } else if (!a.space) {
        result.pieces.push_back({a.text, a.font, a.color, x + pen, py, a.width,
                                 a.font ? static_cast<float>(TTF_FontHeight(a.font)) : 0.0f});
      }
      pen += a.width;
    }
    y += line.height * style.lineSpacing;
  }
  result.contentSize = {maxLine, total};
  result.lineCount = static_cast<int>(lines.size());
  return result;
}

}  // namespace

Vector2 TextLayout::PreferredSize(std::string_view text, const TextStyle& style, float wrapWidth) {
  TextStyle s = style;
  s.alignment = TextAnchor::UpperLeft;
  if (wrapWidth <= 0.0f) s.wrap = false;
  s.bestFit = false, s.ellipsis = false;
  TextLayoutResult r = LayoutOnce(text, s, {wrapWidth > 0.0f ? wrapWidth : 0.0f, 0.0f}, 1.0f, true);
  return r.contentSize;
}

}  // namespace engine
