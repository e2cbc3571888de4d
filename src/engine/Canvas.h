#pragma once
// Canvas: the root of a UI tree. Its rect is the whole screen in canvas units: the portrait
// reference resolution (720 x 1280) scaled to fit the screen, the longer side growing to fill it
// (a taller phone gets a taller canvas). Root canvases draw in sortingOrder, over the world.
#include "engine/Component.h"
#include "engine/InstanceCount.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace engine {

class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
  ENGINE_KIND(Canvas, Canvas, Canvas)
 public:
  Vector2 referenceResolution{720.0f, 1280.0f};
  int sortingOrder = 0;

  // Target pixels per canvas unit.
  float scaleFactor() const;
  // The canvas in canvas units.
  Vector2 size() const;
  // The screen in pixels (the UI system's screen; 720 x 1280 without one).
  Vector2 ScreenSize() const;
  bool IsRootCanvas() const;
  UiFrame RootFrame() const;

  static float ScaleFor(Vector2 screen, Vector2 reference);

 private:
  InstanceCount<Canvas> live_;
};

}  // namespace engine
