#include "engine/Text.h"
#include "engine/Node.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/RichText.h"

namespace engine {

TextStyle Text::Style() const {
  TextStyle s;
  s.fontName = font;
  s.fontSize = fontSize;
  s.color = color;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = richText;
  s.lineSpacing = lineSpacing;
  s.bestFit = bestFit;
  s.minFontSize = minFontSize;
  s.ellipsis = ellipsis;
  return s;
}

namespace {

// The last sizes each label measured (the layout pass asks for its width, then its height at a
// width, every frame), by the label's object slot: a label is measured again only when its text,
// style or width changed. A slot's entry goes with the generation of the object that made it.
struct Measured {
  std::string text;
  TextStyle style;
  float width = -1.0f;
  Vector2 size;
};
struct MeasuredSlot {
  uint32_t generation = 0;
  Measured sizes[2];
  int next = 0;
};
std::unordered_map<uint32_t, MeasuredSlot>& MeasuredSlots() {
  static std::unordered_map<uint32_t, MeasuredSlot> slots;
  return slots;
}

}  // namespace

Vector2 Text::PreferredSize(float width) const {
  const float w = wrap ? width : 0.0f;
  TextStyle style = Style();
  MeasuredSlot& slot = MeasuredSlots()[ObjectIndex()];
  if (slot.generation != ObjectGeneration()) {
    slot = MeasuredSlot();
    slot.generation = ObjectGeneration();
  }
  for (const Measured& m : slot.sizes) {
    if (m.width == w && m.text == text && m.style == style) return m.size;
  }
  Measured& m = slot.sizes[slot.next];
  slot.next = 1 - slot.next;
  m.size = TextLayout::PreferredSize(text, style, w);
  m.text = text, m.style = style, m.width = w;
  return m.size;
}

void Text::AppendLayoutInputs(std::vector<float>& values, std::vector<const std::string*>& strings) const {
  // Everything of the style that changes the size (colour and alignment do not).
  values.insert(values.end(), {fontSize, lineSpacing, minFontSize, wrap ? 1.0f : 0.0f, richText ? 1.0f : 0.0f,
                               bestFit ? 1.0f : 0.0f, ellipsis ? 1.0f : 0.0f});
  strings.push_back(&text);
  strings.push_back(&font);
}

float Text::preferredWidth() const { return PreferredSize(0.0f).x; }

float Text::preferredHeight() const {
  RectTransform* rt = GetComponent<RectTransform>();
  return PreferredSize(rt ? rt->rect().width : 0.0f).y;
}

void Text::Emit(std::vector<DrawCommand>& out, const UiFrame& frame, float alpha,
                float scale) const {
  if (text.empty()) return;
  DrawCommand c = Base(DrawKind::Text, frame, alpha);
  // Pieces carry their own colours (the tint applies to the whole label).
  TextStyle style = Style();
  style.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  c.color = {1, 1, 1, alpha};
  // A turned label lays out in its own rect, not in the bounds of the turned one.
  Vector2 unturned = c.rotation != 0.0f ? c.size : c.rect.size();
  Vector2 box{std::round(unturned.x), std::round(unturned.y)};
  if (!cache_ || cache_->text != text || !(cache_->style == style) || !(cache_->box == box) ||
      cache_->scale != scale) {
    auto fresh = std::make_shared<Cache>();
    fresh->text = text, fresh->style = style, fresh->box = box, fresh->scale = scale;
    fresh->layout = std::make_shared<TextLayoutResult>(TextLayout::Layout(text, style, box, scale));
    cache_ = fresh;
  }
  c.text = cache_->layout;
  c.outlineColor = outlineColor;
  c.outlineWidth = outlineWidth * scale;
  c.shadowColor = shadowColor;
  c.shadowOffset = {shadowOffset.x * scale, -shadowOffset.y * scale};
  c.plainText = richText ? RichText::StripTags(text) : text;
  out.push_back(std::move(c));
}

}  // namespace engine
