#pragma once
// One entry of a frame's draw list: what a back end draws, in target pixels (x right, y down),
// back to front.
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

namespace engine {

class Node;

enum class DrawKind { Rect, Sprite, Text };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// How a command's pixels meet what is under them: alpha blending, or added light (sparks, glows).
enum class BlendMode { Normal, Additive };

struct DrawCommand {
  DrawKind kind = DrawKind::Rect;
  Ref<Node> node;
  Rect rect;           // target pixels, top-left origin (the bounds, when rotated)
  Color color;         // tint, alpha already multiplied by the canvas groups
  bool clipped = false;
  Rect clip;           // target pixels, when clipped
  SpritePtr sprite;
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
  bool fillClockwise = true;
  float flash = 0.0f;  // additive white, 0..1
  bool flipX = false;
  std::shared_ptr<const TextLayoutResult> text;
  std::string plainText;  // the text without tags (for tests and logs)
  // Degrees, clockwise on the target (y down). A rotated command draws a quad of `size` pixels
  // centred on `rect`'s centre and turned by `rotation`.
  float rotation = 0.0f;
  Vector2 size;
  BlendMode blend = BlendMode::Normal;
  // Text only: a shadow drawn at `shadowOffset` pixels and an outline `outlineWidth` pixels
  // wide, under the glyphs (alpha 0: none).
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset;
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;
};

}  // namespace engine
