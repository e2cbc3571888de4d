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
  float ppu = cam.PixelsPerUnit();
  for (const WorldItem& it : items) {
    if (it.sprite) {
      const SpriteRenderer& s = *it.sprite;
      Node* node = s.GetNode();
      Vector3 scale = node->GetLossyScale();
      Vector2 size = s.WorldSize();
      float pw = size.x * std::fabs(scale.x) * ppu, ph = size.y * std::fabs(scale.y) * ppu;
      Vector2 centre = cam.WorldToScreenPoint(node->GetPosition());
      DrawCommand c;
      c.kind = s.sprite ? DrawKind::Sprite : DrawKind::Rect;
      c.node = Ref<Node>(node);
      c.rect = {centre.x - pw * 0.5f, centre.y - ph * 0.5f, pw, ph};
      c.color = s.color;
      c.sprite = s.sprite;
      c.flash = s.addColorFade;
      c.flipX = s.flipX != (scale.x < 0.0f);
      out.push_back(std::move(c));
    } else {
      const ParticleSystem& p = *it.particles;
      Vector3 origin = p.GetNode()->GetPosition();
      for (const auto& q : p.Particles()) {
        float life = q.lifetime > 0.0f ? q.age / q.lifetime : 1.0f;
        float px = p.startSize * ppu * (1.0f - 0.5f * life);
        Vector2 at = cam.WorldToScreenPoint(origin + q.position);
        DrawCommand c;
        c.node = Ref<Node>(p.GetNode());
        c.rect = {at.x - px * 0.5f, at.y - px * 0.5f, px, px};
        c.color = p.startColor.WithAlpha(p.startColor.a * (1.0f - life));
        out.push_back(c);
      }
    }
  }
}

}  // namespace

std::vector<DrawCommand> SceneRenderer::Build(const Engine& engine, int width, int height) {
  std::vector<DrawCommand> out;
  std::vector<Camera*> cams;
  for (Camera* c : engine.FindObjectsOfType<Camera>()) {
    if (c->enabled()) cams.push_back(c);
  }
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cams) DrawWorld(engine, *c, out, width, height);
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
