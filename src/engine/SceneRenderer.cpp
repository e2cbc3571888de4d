#include "engine/SceneRenderer.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/Camera.h"
#include "engine/CanvasWalker.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace engine {
namespace {

struct WorldItem {
  int layer, order;
  float z;
  int kind;  // sprites before particles where the rest is equal
  size_t path, pathLength;  // the node's place in the tree, in WorldItems::paths
  SpriteRenderer* sprite;
  ParticleSystem* particles;
};

struct WorldItems {
  std::vector<WorldItem> items;
  std::vector<uint32_t> paths;
};

// The node's place in the tree as the scene walk meets it: the active scene before the keep-alive
// area, then the sibling index of each node from its root down; an ancestor comes before its
// descendants.
void AppendPath(const Node* node, std::vector<uint32_t>& paths) {
  const size_t first = paths.size();
  const Node* n = node;
  for (; n->GetParent(); n = n->GetParent()) paths.push_back(static_cast<uint32_t>(n->GetSiblingIndex()));
  paths.push_back(static_cast<uint32_t>(n->GetSiblingIndex()));
  paths.push_back(n->GetScene() && n->GetScene()->IsKeepAlive() ? 1U : 0U);
  std::reverse(paths.begin() + static_cast<std::ptrdiff_t>(first), paths.end());
}

// The world's sprites and particle systems from the engine's registries (enabled, on active
// nodes), in drawing order: layer, order, farther first, then sprites before particles, then the
// order of the tree.
WorldItems CollectWorld(const Engine& engine) {
  WorldItems world;
  Engine& e = const_cast<Engine&>(engine);
  e.ForEachRegistered(Component::EngineRegistry::Sprite, [&](Component* c) {
    auto* s = static_cast<SpriteRenderer*>(c);
    const size_t path = world.paths.size();
    AppendPath(s->GetNode(), world.paths);
    world.items.push_back({s->sortingLayer, s->sortingOrder, s->GetNode()->GetPosition().z, 0, path,
                           world.paths.size() - path, s, nullptr});
  });
  e.ForEachRegistered(Component::EngineRegistry::Particles, [&](Component* c) {
    auto* p = static_cast<ParticleSystem*>(c);
    if (p->Particles().empty()) return;
    const size_t path = world.paths.size();
    AppendPath(p->GetNode(), world.paths);
    world.items.push_back({p->sortingLayer, p->sortingOrder, p->GetNode()->GetPosition().z, 1, path,
                           world.paths.size() - path, nullptr, p});
  });
  const std::vector<uint32_t>& paths = world.paths;
  std::stable_sort(world.items.begin(), world.items.end(), [&](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    if (a.kind != b.kind) return a.kind < b.kind;
    const auto pa = paths.begin() + static_cast<std::ptrdiff_t>(a.path);
    const auto pb = paths.begin() + static_cast<std::ptrdiff_t>(b.path);
    return std::lexicographical_compare(pa, pa + static_cast<std::ptrdiff_t>(a.pathLength), pb,
                                        pb + static_cast<std::ptrdiff_t>(b.pathLength));
  });
  return world;
}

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

void DrawWorld(const WorldItems& world, const Camera& cam, std::vector<DrawCommand>& out, int w,
               int h) {
  if (cam.clearWithColor) {
    DrawCommand c;
    c.node = Ref<Node>(cam.GetNode());
    c.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    c.color = cam.backgroundColor;
    out.push_back(c);
  }
  for (const WorldItem& it : world.items) {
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
  const std::vector<Camera*> cameras = Camera::AllEnabled(engine);
  if (!cameras.empty()) {
    const WorldItems world = CollectWorld(engine);
    for (Camera* c : cameras) DrawWorld(world, *c, out, width, height);
  }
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
