/*
 * Collects the root canvases in drawing order and walks each tree recursively, carrying alpha,
 * input flags, clip and frame down in a CanvasVisit passed by value. Each node folds in its own
 * groups, is handed to the visitor, then applies its mask and passes the result to its active
 * children. Nested canvases are not roots, so they are visited as ordinary nodes of the tree above
 * them.
 */
#include "engine/CanvasWalker.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/RectMask2D.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rects that do not overlap give zero width or height, never a negative one, so later
  // intersections stay empty.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(CanvasVisit v, const std::function<bool(const CanvasVisit&)>& fn) {
  Node* node = v.node;
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->GetComponentAt(i);
    if (!c->IsKind(Component::EngineKind::CanvasGroup) || !c->enabled()) continue;
    auto* g = static_cast<CanvasGroup*>(c);
    v.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    v.blocksRaycasts = v.blocksRaycasts && g->blocksRaycasts;
    v.interactable = v.interactable && g->interactable;
  }
  CanvasVisit self = v;
  // The visitor runs before the node's own mask is applied: a mask clips the children, not the
  // node that carries it.
  if (!fn(self)) return;
  if (RectMask2D* m = node->GetComponent<RectMask2D>(); m && m->enabled()) {
    Rect r = v.frame.toScreen.Bounds(v.frame.rect);
    v.clip = v.clipped ? Intersect(v.clip, r) : r;
    v.clipped = true;
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    Node* child = node->GetChild(i);
    if (!child->activeSelf()) continue;
    // Each child starts from a fresh copy, so what one sibling's subtree changes cannot leak into
    // the next.
    CanvasVisit c = v;
    c.node = child;
    c.frame = RectTransform::ChildFrame(v.frame, child);
    Visit(c, fn);
  }
}

}  // namespace

std::vector<Canvas*> CanvasWalker::RootCanvases(const Engine& engine) {
  std::vector<Canvas*> roots;
  // The engine lists its enabled canvases on active nodes; no walk of the scene.
  const_cast<Engine&>(engine).ForEachRegistered(Component::EngineRegistry::Canvas, [&](Component* c) {
    auto* canvas = static_cast<Canvas*>(c);
    if (canvas->IsRootCanvas()) roots.push_back(canvas);
  });
  std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
    // Equal sorting orders fall back to tree position, which keeps the drawing order the same from
    // frame to frame.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->GetNode()->IsBeforeInTree(b->GetNode());
  });
  return roots;
}

void CanvasWalker::Walk(const Engine& engine, const std::function<bool(const CanvasVisit&)>& fn) {
  for (Canvas* canvas : RootCanvases(engine)) {
    CanvasVisit v;
    v.node = canvas->GetNode();
    v.canvas = canvas;
    v.frame = canvas->RootFrame();
    v.scale = canvas->scaleFactor();
    // Groups above the canvas still count.
    if (Node* p = v.node->GetParent()) {
      // Starts at the parent because Visit applies the groups on the canvas's own node; starting
      // at the node would count its alpha twice.
      v.alpha = CanvasGroup::AlphaAt(p);
      v.blocksRaycasts = CanvasGroup::BlocksRaycastsAt(p);
      v.interactable = CanvasGroup::InteractableAt(p);
    }
    Visit(v, fn);
  }
}

}  // namespace engine
