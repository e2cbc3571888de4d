#pragma once
// Camera: orthographic view of the world. It looks at its node's position; the view is
// 2 * orthographicSize / zoom world units high and as wide as the screen's aspect gives.
// Cameras draw in depth order, before the root canvases.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Canvas;
class Engine;

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float orthographicSize = 5.0f;
  float zoom = 1.0f;
  float depth = 0.0f;
  bool clearWithColor = true;
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1.0f};
  bool isMain = true;

  float HalfHeight() const;
  // World units to target pixels (y down) of the UI system's screen, and back.
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  // 0..1 across the screen, y up.
  Vector2 WorldToViewportPoint(Vector3 world) const;
  // Canvas units relative to the canvas centre: the anchored position of a HUD marker that is
  // anchored at the centre of a root canvas.
  Vector2 WorldToCanvasPoint(Vector3 world, const Canvas& canvas) const;
  // Pixels per world unit.
  float PixelsPerUnit() const;
  Vector2 ScreenSize() const;

  // The first enabled main camera on an active node (lowest depth), or nullptr.
  static Camera* Main(const Engine& engine);
};

}  // namespace engine
