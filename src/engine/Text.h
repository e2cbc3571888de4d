#pragma once
// Text: a UTF-8 label with a font chosen by name, size (canvas units), colour, alignment,
// wrapping and the rich-text tags of RichText. Text from outside goes through
// RichText::Escape first. What does not fit its rect shrinks (bestFit, down to minFontSize,
// by default 60 % of the size) and is then cut with an ellipsis, so every label fits its rect;
// a label that must keep its size turns these off. An outline and a drop shadow (canvas units)
// help it read over art.
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/TextLayout.h"

namespace engine {

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  std::string font = "DejaVuSans";
  float fontSize = 28.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool bestFit = true;
  float minFontSize = 0.0f;  // 0: TextLayout::MinFontSize's default
  bool ellipsis = true;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{2.0f, -2.0f};

  TextStyle Style() const;
  // Unwrapped width; height at the current width when wrapping.
  float preferredWidth() const;
  float preferredHeight() const;

  void Emit(std::vector<DrawCommand>& out, const UiFrame& frame, float alpha,
            float scale) const override;
  bool HasPreferredSize() const override { return true; }
  Vector2 PreferredSize(float width) const override;
  void AppendLayoutInputs(std::vector<float>& values, std::vector<const std::string*>& strings) const override;
  // The layout of the last frame drawn (nullptr before the first).
  std::shared_ptr<const TextLayoutResult> LastLayout() const { return cache_ ? cache_->layout : nullptr; }

 private:
  struct Cache {
    std::string text;
    TextStyle style;
    Vector2 box;
    float scale = 0.0f;
    std::shared_ptr<const TextLayoutResult> layout;
  };
  mutable std::shared_ptr<Cache> cache_;
};

}  // namespace engine
