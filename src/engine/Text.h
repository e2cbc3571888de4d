#pragma once
// Text: a UTF-8 label with a font chosen by name, size (canvas units), colour, alignment,
// wrapping and the rich-text tags of RichText. Text from outside goes through
// RichText::Escape first.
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

  TextStyle Style() const;
  // Unwrapped width; height at the current width when wrapping.
  float preferredWidth() const;
  float preferredHeight() const;

  void Emit(std::vector<DrawCommand>& out, const UiFrame& frame, float alpha,
            float scale) const override;
  bool HasPreferredSize() const override { return true; }
  Vector2 PreferredSize(float width) const override;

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
