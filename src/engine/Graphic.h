#pragma once
// Graphic: anything the canvas draws. Every graphic has a colour (with alpha) and a raycast
// target flag (whether pointers hit it). A plain Graphic draws nothing: an invisible area that
// still takes pointers.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawCommand.h"
#include "engine/RectTransform.h"

namespace engine {

class Graphic : public Component {
  ENGINE_COMPONENT(Graphic)
  ENGINE_KIND(Graphic, Graphic, None)
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // The selectable state colour (normal, pressed, ...) laid over `color`.
  Color tint = Color::White();

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // Appends what this graphic draws at `frame`, with the canvas groups' `alpha`; `scale` is
  // target pixels per canvas unit.
  virtual void Emit(std::vector<DrawCommand>& out, const UiFrame& frame, float alpha,
                    float scale) const;
  // Whether a point in the node's local space hits the graphic.
  virtual bool Hits(const UiFrame& frame, Vector2 local) const { return frame.rect.Contains(local); }
  // Layout: graphics with content (sprites, text) offer a preferred size.
  virtual bool HasPreferredSize() const { return false; }
  virtual Vector2 PreferredSize(float width) const {
    (void)width;
    return {};
  }
  // What the preferred size depends on besides the width it is asked at, for the layout pass to
  // see a change: numbers go to `values`, strings to `strings` (compared by content).
  virtual void AppendLayoutInputs(std::vector<float>& values, std::vector<const std::string*>& strings) const {
    (void)values, (void)strings;
  }

 protected:
  DrawCommand Base(DrawKind kind, const UiFrame& frame, float alpha) const;
};

}  // namespace engine
