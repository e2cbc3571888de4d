#pragma once
// Camera: the view of the world from its node, looking along the node's local +z.
//
// * Orthographic (the default): the view is 2 * orthographicSize / zoom world units high and as
//   wide as the screen's aspect gives; depth changes nothing.
// * Perspective: a vertical field of view; a point's size on screen falls with its distance
//   along the view axis, so nearer things draw larger and moving the camera forward zooms in.
//   Points closer than nearClipPlane (or behind the camera) are not drawn.
//
// The node's rotation turns the view (a tilt about x looks down on the scene). Cameras draw in
// depth order, before the root canvases.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Canvas;
class Engine;

enum class Projection { Orthographic, Perspective };

// Where a world point lands: target pixels (y down), pixels per world unit at its depth, and
// its distance along the view axis.
struct ProjectedPoint {
  Vector2 screen;
  float pixelsPerUnit = 0.0f;
  float depth = 0.0f;
  bool visible = true;
};

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
  ENGINE_KIND(Camera, Camera, Camera)
 public:
  Projection projection = Projection::Orthographic;
  float orthographicSize = 5.0f;
  float fieldOfView = 30.0f;  // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float zoom = 1.0f;
  float depth = 0.0f;
  bool clearWithColor = true;
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1.0f};
  bool isMain = true;

  float HalfHeight() const;
  ProjectedPoint Project(Vector3 world) const;
  // World units to target pixels (y down) of the UI system's screen, and back (perspective:
  // the point on the world plane z = 0 under the pixel).
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  // 0..1 across the screen, y up.
  Vector2 WorldToViewportPoint(Vector3 world) const;
  // Canvas units relative to the canvas centre: the anchored position of a HUD marker that is
  // anchored at the centre of a root canvas.
  Vector2 WorldToCanvasPoint(Vector3 world, const Canvas& canvas) const;
  // Pixels per world unit (perspective: on the world plane z = 0 straight ahead).
  float PixelsPerUnit() const;
  Vector2 ScreenSize() const;

  // The first enabled main camera on an active node (lowest depth), or nullptr.
  static Camera* Main(const Engine& engine);
  // The enabled cameras on active nodes in drawing order (depth, then tree order).
  static std::vector<Camera*> AllEnabled(const Engine& engine);

 private:
  float FocalPixels() const;
};

}  // namespace engine
