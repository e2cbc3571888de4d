#include "engine/SceneRenderer.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/CanvasWalker.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/ParticleSystem.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

struct WorldItem {
  int layer, order;
  float z;
  size_t sequence;
  SpriteRenderer* sprite;
  ParticleSystem* particles;
};

float Degrees(Vector2 axis) {
  float r = std::atan2(axis.y, axis.x) * 57.2957795f;
  return std::fabs(r) < 1e-3f ? 0.0f : r;
}

// A quad of `w` x `h` pixels centred at `centre`, turned by `rotation` degrees: its bounds go to
// `rect`, and a turned quad keeps its own size.
void PlaceQuad(DrawCommand& c, Vector2 centre, float w, float h, float rotation) {
  c.rotation = rotation;
  if (rotation == 0.0f) {
    c.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    return;
  }
  float r = rotation * 3.14159265f / 180.0f;
  float cs = std::fabs(std::cos(r)), sn = std::fabs(std::sin(r));
  float bw = w * cs + h * sn, bh = w * sn + h * cs;
  c.rect = {centre.x - bw * 0.5f, centre.y - bh * 0.5f, bw, bh};
  c.size = {w, h};
}

// The sprite's quad is projected through the camera: its centre and the ends of its two half
// axes, so depth, the node's rotation and its tilt against the camera all show.
void EmitSprite(const Camera& cam, const SpriteRenderer& s, std::vector<DrawCommand>& out) {
  Node* node = s.GetNode();
  Vector3 scale = node->GetLossyScale();
  Vector2 size = s.WorldSize();
  float sx = scale.x < 0.0f ? -1.0f : 1.0f, sy = scale.y < 0.0f ? -1.0f : 1.0f;
  ProjectedPoint centre = cam.Project(node->GetPosition());
  if (!centre.visible) return;
  Vector2 ax = cam.Project(node->TransformPoint({sx * size.x * 0.5f, 0, 0})).screen - centre.screen;
  Vector2 ay = cam.Project(node->TransformPoint({0, sy * size.y * 0.5f, 0})).screen - centre.screen;
  DrawCommand c;
  c.kind = s.sprite ? DrawKind::Sprite : DrawKind::Rect;
  c.node = Ref<Node>(node);
  PlaceQuad(c, centre.screen, 2.0f * ax.Magnitude(), 2.0f * ay.Magnitude(), Degrees(ax));
  c.color = s.color;
  c.sprite = s.sprite;
  c.flash = s.addColorFade;
  c.flipX = s.flipX != (scale.x < 0.0f);
  out.push_back(std::move(c));
}

void EmitParticles(const Camera& cam, const ParticleSystem& p, std::vector<DrawCommand>& out) {
  Vector3 origin = p.GetNode()->GetPosition();
  Ref<Node> node(p.GetNode());
  for (const auto& q : p.Particles()) {
    ProjectedPoint at = cam.Project(origin + q.position);
    if (!at.visible) continue;
    float px = p.SizeOf(q) * at.pixelsPerUnit;
    if (px <= 0.0f) continue;
    DrawCommand c;
    c.kind = p.sprite ? DrawKind::Sprite : DrawKind::Rect;
    c.node = node;
    c.sprite = p.sprite;
    c.blend = p.blendMode;
    PlaceQuad(c, at.screen, px, px * p.aspect, q.rotation == 0.0f ? 0.0f : -q.rotation);
    c.color = p.ColorOf(q);
    out.push_back(std::move(c));
  }
}

void DrawWorld(const Engine& engine, const Camera& cam, std::vector<DrawCommand>& out, int w,
               int h) {
  if (cam.clearWithColor) {
    DrawCommand c;
    c.node = Ref<Node>(cam.GetNode());
    c.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    c.color = cam.backgroundColor;
    out.push_back(c);
  }
  std::vector<WorldItem> items;
  for (SpriteRenderer* s : engine.FindObjectsOfType<SpriteRenderer>()) {
    if (s->enabled()) {
      items.push_back({s->sortingLayer, s->sortingOrder, s->GetNode()->GetPosition().z,
                       items.size(), s, nullptr});
    }
  }
  for (ParticleSystem* p : engine.FindObjectsOfType<ParticleSystem>()) {
    if (p->enabled() && !p->Particles().empty()) {
      items.push_back({p->sortingLayer, p->sortingOrder, p->GetNode()->GetPosition().z,
                       items.size(), nullptr, p});
    }
  }
  std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.sequence < b.sequence;
  });
  for (const WorldItem& it : items) {
    if (it.sprite) {
      EmitSprite(cam, *it.sprite, out);
    } else {
      EmitParticles(cam, *it.particles, out);
    }
  }
}

}  // namespace

std::vector<DrawCommand> SceneRenderer::Build(const Engine& engine, int width, int height) {
  std::vector<DrawCommand> out;
  for (Camera* c : Camera::AllEnabled(engine)) DrawWorld(engine, *c, out, width, height);
  CanvasWalker::Walk(engine, [&](const CanvasVisit& v) {
    if (v.alpha <= 0.0f) return false;
    size_t first = out.size();
    for (Graphic* g : v.node->GetComponents<Graphic>()) {
      if (g->enabled()) g->Emit(out, v.frame, v.alpha, v.scale);
    }
    if (v.clipped) {
      for (size_t i = first; i < out.size(); ++i) out[i].clipped = true, out[i].clip = v.clip;
    }
    return true;
  });
  return out;
}

}  // namespace engine
