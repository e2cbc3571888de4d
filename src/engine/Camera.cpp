#include "engine/Camera.h"
#include "engine/Node.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/UiSystem.h"

namespace engine {

float Camera::HalfHeight() const {
  float z = zoom > 0.0f ? zoom : 1.0f;
  float h = orthographicSize / z;
  return h > 0.0f ? h : 1.0f;
}

Vector2 Camera::ScreenSize() const {
  if (UiSystem* ui = UiSystem::Of(GetEngine())) return ui->GetScreen().Size();
  return {720.0f, 1280.0f};
}

float Camera::PixelsPerUnit() const { return ScreenSize().y / (2.0f * HalfHeight()); }

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector2 s = ScreenSize();
  Vector3 c = GetNode()->GetPosition();
  float ppu = PixelsPerUnit();
  return {s.x * 0.5f + (world.x - c.x) * ppu, s.y * 0.5f - (world.y - c.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Vector2 s = ScreenSize();
  Vector3 c = GetNode()->GetPosition();
  float ppu = PixelsPerUnit();
  return {c.x + (screen.x - s.x * 0.5f) / ppu, c.y - (screen.y - s.y * 0.5f) / ppu, 0.0f};
}

Vector2 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector2 p = WorldToScreenPoint(world);
  Vector2 s = ScreenSize();
  return {p.x / s.x, 1.0f - p.y / s.y};
}

Vector2 Camera::WorldToCanvasPoint(Vector3 world, const Canvas& canvas) const {
  Vector2 v = WorldToViewportPoint(world);
  Vector2 size = canvas.size();
  return {(v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y};
}

Camera* Camera::Main(const Engine& engine) {
  Camera* best = nullptr;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    if (!c->enabled() || !c->isMain) continue;
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

}  // namespace engine
