/*
 * Fits a canvas to the screen and builds the frame its tree is laid out in. The smaller of the
 * width and height ratios becomes the scale, and both the size and the root frame follow from it.
 * Without a UI system the reference resolution stands in for the screen.
 */
#include "engine/Canvas.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(Vector2 screen, Vector2 reference) {
  if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
  // With a 720 x 1280 reference, a 1080 x 2400 screen gives min(1.5, 1.875) = 1.5, so the canvas
  // is 720 x 1600 units.
  float s = std::min(screen.x / reference.x, screen.y / reference.y);
  return s > 0.0f ? s : 1.0f;
}

Vector2 Canvas::ScreenSize() const {
  if (UiSystem* ui = UiSystem::Of(GetEngine())) return ui->GetScreen().Size();
  return referenceResolution;
}

float Canvas::scaleFactor() const { return ScaleFor(ScreenSize(), referenceResolution); }

Vector2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

bool Canvas::IsRootCanvas() const {
  for (Node* n = GetNode() ? GetNode()->GetParent() : nullptr; n; n = n->GetParent()) {
    if (n->GetComponent<Canvas>()) return false;
  }
  return true;
}

UiFrame Canvas::RootFrame() const {
  Vector2 screen = ScreenSize();
  float s = ScaleFor(screen, referenceResolution);
  Vector2 sz = screen / s;
  UiFrame f;
  f.valid = true;
  f.rect = {-sz.x * 0.5f, -sz.y * 0.5f, sz.x, sz.y};
  // Canvas units (y up, origin bottom-left) to target pixels (y down).
  Affine2 toScreen{s, 0, 0, -s, 0, screen.y};
  // The rect is centred on the origin, so the shift by half the size must apply before the flip to
  // pixels.
  f.toScreen = toScreen * Affine2::Translation(sz * 0.5f);
  return f;
}

}  // namespace engine
