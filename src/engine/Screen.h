#pragma once
// The screen the UI draws on: its size in pixels and its safe area (the part not covered by
// notches and system bars; pixels, origin at the lower-left corner). A change of the safe area
// is raised once, in the frame step after it happened.
#include "base/Event.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Screen {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // A new size; a safe area that covered the whole screen keeps doing so.
  void SetSize(int width, int height);
  const Rect& safeArea() const { return safeArea_; }
  void SetSafeArea(const Rect& area);
  // The frame step: raises onSafeAreaChanged when the area differs from the last one raised.
  void Poll();

  base::Event<Rect> onSafeAreaChanged;

 private:
  int width_ = 720;
  int height_ = 1280;
  Rect safeArea_{0, 0, 720, 1280};
  Rect reported_{0, 0, 720, 1280};
};

}  // namespace engine
