/*
 * Maps world points to screen pixels and back for orthographic and perspective cameras. Project
 * moves a point into the node's local space and scales it by pixels per unit about the screen
 * centre; the viewport and canvas conversions build on its result. Main and AllEnabled rank the
 * engine's registered cameras by depth, then tree order.
 */
#include "engine/Camera.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiSystem.h"

namespace engine {

// Size 5 at zoom 2 gives 2.5. A zoom or result that is not positive becomes 1, so callers can
// divide by it.
float Camera::HalfHeight() const {
  float z = zoom > 0.0f ? zoom : 1.0f;
  float h = orthographicSize / z;
  return h > 0.0f ? h : 1.0f;
}

Vector2 Camera::ScreenSize() const {
  if (UiSystem* ui = UiSystem::Of(GetEngine())) return ui->GetScreen().Size();
  return {720.0f, 1280.0f};
}

// Pixels per world unit at distance 1: a 1280-pixel-high screen at 30 degrees and zoom 1 gives
// about 2389, so about 239 at distance 10.
float Camera::FocalPixels() const {
  float fov = std::clamp(fieldOfView, 1.0f, 170.0f) * 3.14159265f / 180.0f;
  float z = zoom > 0.0f ? zoom : 1.0f;
  return ScreenSize().y * 0.5f / std::tan(fov * 0.5f) * z;
}

float Camera::PixelsPerUnit() const {
  if (projection == Projection::Orthographic) return ScreenSize().y / (2.0f * HalfHeight());
  float ahead = -GetNode()->GetPosition().z;
  return FocalPixels() / std::max(ahead, std::max(nearClipPlane, 1e-3f));
}

ProjectedPoint Camera::Project(Vector3 world) const {
  Vector2 s = ScreenSize();
  Vector3 q = GetNode()->InverseTransformPoint(world);
  ProjectedPoint p;
  p.depth = q.z;
  if (projection == Projection::Orthographic) {
    p.pixelsPerUnit = s.y / (2.0f * HalfHeight());
  } else {
    p.visible = q.z >= std::max(nearClipPlane, 1e-3f);
    // The floor keeps the division finite for points at or behind the camera, which are already
    // marked not visible.
    p.pixelsPerUnit = FocalPixels() / std::max(q.z, std::max(nearClipPlane, 1e-3f));
  }
  p.screen = {s.x * 0.5f + q.x * p.pixelsPerUnit, s.y * 0.5f - q.y * p.pixelsPerUnit};
  return p;
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const { return Project(world).screen; }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Vector2 s = ScreenSize();
  const Node* node = GetNode();
  if (projection == Projection::Orthographic) {
    float ppu = PixelsPerUnit();
    // Inverts Project: with size 5, zoom 1 and 1280 pixels of height, a unit is 128 pixels, so the
    // top row gives local y = 5.
    Vector3 local{(screen.x - s.x * 0.5f) / ppu, -(screen.y - s.y * 0.5f) / ppu, 0.0f};
    Vector3 w = node->TransformPoint(local);
    return {w.x, w.y, 0.0f};
  }
  // The ray through the pixel, met with the plane z = 0.
  float f = FocalPixels();
  Vector3 origin = node->GetPosition();
  Vector3 through = node->TransformPoint({(screen.x - s.x * 0.5f) / f, -(screen.y - s.y * 0.5f) / f, 1.0f});
  Vector3 dir = through - origin;
  // A ray parallel to the plane never meets it, so the camera's own x and y are returned instead
  // of dividing by almost zero.
  if (std::fabs(dir.z) < 1e-6f) return {origin.x, origin.y, 0.0f};
  float t = -origin.z / dir.z;
  return {origin.x + dir.x * t, origin.y + dir.y * t, 0.0f};
}

Vector2 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector2 p = WorldToScreenPoint(world);
  Vector2 s = ScreenSize();
  return {p.x / s.x, 1.0f - p.y / s.y};
}

Vector2 Camera::WorldToCanvasPoint(Vector3 world, const Canvas& canvas) const {
  Vector2 v = WorldToViewportPoint(world);
  Vector2 size = canvas.size();
  // Viewport x 0.75 on a canvas 720 wide gives 180, right of centre.
  return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y};
}

Camera* Camera::Main(const Engine& engine) {
  // The engine lists the cameras enabled on active nodes (sound asks for the listener's place on
  // every hit): the lowest depth wins, the first in the tree among equals.
  Camera* best = nullptr;
  const_cast<Engine&>(engine).ForEachRegistered(Component::EngineRegistry::Camera, [&](Component* c) {
    auto* cam = static_cast<Camera*>(c);
    if (!cam->isMain) return;
    if (!best || cam->depth < best->depth ||
        (cam->depth == best->depth && cam->GetNode()->IsBeforeInTree(best->GetNode()))) {
      best = cam;
    }
  });
  return best;
}

std::vector<Camera*> Camera::AllEnabled(const Engine& engine) {
  std::vector<Camera*> cams;
  const_cast<Engine&>(engine).ForEachRegistered(Component::EngineRegistry::Camera, [&](Component* c) {
    cams.push_back(static_cast<Camera*>(c));
  });
  std::sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    // Tree order breaks ties, so equal depths still sort predictably.
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->GetNode()->IsBeforeInTree(b->GetNode());
  });
  return cams;
}

}  // namespace engine
