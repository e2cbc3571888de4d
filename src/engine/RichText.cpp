/*
 * Parse scans the text once, keeping one stack of colours and one of sizes whose bottom entries
 * are the base style. Opening tags push, closing tags pop, and text takes the style on top of
 * both. A tag that cannot be applied falls back to literal text, so bad input never fails. Escape
 * produces markup that Parse turns back into the typed characters, and StripTags joins the text of
 * Parse's runs.
 */
#include "engine/RichText.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace engine {
namespace {

struct NamedColor {
  const char* name;
  uint32_t rgba;
};
// Names are in lower case because ParseColor lowers its input before comparing. Values hold red in
// the highest byte and alpha in the lowest.
constexpr NamedColor kNamedColors[] = {
    {"black", 0x000000FF},   {"blue", 0x0000FFFF},    {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},    {"aqua", 0x00FFFFFF},    {"darkblue", 0x0000A0FF},
    {"fuchsia", 0xFF00FFFF}, {"green", 0x008000FF},   {"grey", 0x808080FF},
    {"gray", 0x808080FF},    {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},  {"navy", 0x000080FF},
    {"olive", 0x808000FF},   {"orange", 0xFFA500FF},  {"purple", 0x800080FF},
    {"red", 0xFF0000FF},     {"silver", 0xC0C0C0FF},  {"teal", 0x008080FF},
    {"white", 0xFFFFFFFF},   {"yellow", 0xFFFF00FF},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // UTF-8 bytes can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Removes one matching pair of quotes. A lone or mismatched quote stays in the value, which then
// fails to parse.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The quotes go first so that a quoted percentage is recognised. "150%" with a current size of 20
// gives 30, while "20" gives 20 whatever the current size.
std::optional<float> ParseSize(std::string_view value, float current) {
  value = Unquote(value);
  bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  float number = 0.0f;
  auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole value must be a number, so "20px" is refused. Writing the test as !(number > 0)
  // rejects NaN along with zero and negatives; the upper limit applies to the number before any
  // percentage.
  if (ec != std::errc() || ptr != value.data() + value.size() || !(number > 0.0f) ||
      number > 10000.0f) {
    return std::nullopt;
  }
  return percent ? current * number / 100.0f : number;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') {
    std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      // Each digit adds four bits, and the length check above keeps the total within 32.
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    // Six digits carry no alpha, so an opaque one is added: FF8000 becomes FF8000FF.
    if (hex.size() == 6) v = (v << 8) | 0xFF;
    return Color::FromRgba(v);
  }
  std::string name = Lower(value);
  for (const auto& n : kNamedColors) {
    if (name == n.name) return Color::FromRgba(n.rgba);
  }
  return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize,
                                     bool richText) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  // Adds text in the current style, extending the last run when the style is the same. This keeps
  // literal pieces and tags without effect from splitting a run.
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == colors.back() && runs.back().size == sizes.back()) {
      runs.back().text.append(piece);
    } else {
      runs.push_back({std::string(piece), colors.back(), sizes.back()});
    }
  };
  if (!richText) {
    append(text);
    return runs;
  }
  size_t i = 0;
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, lt - i));
    size_t gt = text.find('>', lt + 1);
    // With no '>' left no tag can be complete, so the rest is text.
    if (gt == std::string_view::npos) {
      append(text.substr(lt));
      break;
    }
    std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    std::string_view whole = text.substr(lt, gt - lt + 1);
    bool handled = false;
    std::string lowerTag = Lower(tag);
    if (lowerTag == "noparse") {
      // The content is copied without looking for tags, and a missing end tag makes everything to
      // the end literal. The 10 added below is the length of the end tag.
      size_t end = text.find("</noparse>", gt + 1);
      if (end == std::string_view::npos) end = text.size();
      append(text.substr(gt + 1, end - gt - 1));
      i = end == text.size() ? end : end + 10;
      continue;
    }
    if (lowerTag.rfind("color=", 0) == 0) {
      if (auto c = ParseColor(tag.substr(6))) {
        colors.push_back(*c);
        handled = true;
      }
    } else if (lowerTag == "/color") {
      // The base colour must stay at the bottom, since append reads the top entry. Colours and
      // sizes pop separately, so their tags may overlap without closing in reverse order.
      if (colors.size() > 1) {
        colors.pop_back();
        handled = true;
      }
    } else if (lowerTag.rfind("size=", 0) == 0) {
      if (auto s = ParseSize(tag.substr(5), sizes.back())) {
        sizes.push_back(*s);
        handled = true;
      }
    } else if (lowerTag == "/size") {
      if (sizes.size() > 1) {
        sizes.pop_back();
        handled = true;
      }
    }
    if (handled) {
      i = gt + 1;
    } else {
      // Not a tag we know: the '<' is text, scanning goes on after it (what follows may hold a
      // real tag, as in "a<<color=red>b").
      append(whole.substr(0, 1));
      i = lt + 1;
    }
  }
  return runs;
}

std::string RichText::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '<') {
      // Wrapping every '<' also breaks up an end tag in the input, so it cannot close the block
      // early. "a<b" comes back from Parse as one run, "a<b".
      out += "<noparse><</noparse>";
    } else {
      out += c;
    }
  }
  return out;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  // The style passed here is arbitrary, as just the text of the runs is used.
  for (const auto& run : Parse(text, Color::White(), 1.0f)) out += run.text;
  return out;
}

}  // namespace engine
