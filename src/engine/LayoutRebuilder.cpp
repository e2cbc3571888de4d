#include "engine/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/CanvasWalker.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"

namespace engine {

namespace {

// The node's first component of that kind when it is enabled.
template <class T>
T* Enabled(const Node* node) {
  Component* c = node->FirstOfKind(static_cast<Component::EngineKind>(T::kKindBit));
  return c && c->enabled() ? static_cast<T*>(c) : nullptr;
}

bool HasLayout(const Node* node) { return Enabled<LayoutGroup>(node) || Enabled<ContentSizeFitter>(node); }

}  // namespace

void LayoutRebuilder::Gather(Node* node, int axis, bool isRead) {
  if (!node->activeInHierarchy()) return;
  LayoutGroup* group = Enabled<LayoutGroup>(node);
  const bool isGroup = group != nullptr;
  for (size_t i = 0; i < node->ChildCount(); ++i) Gather(node->GetChild(i), axis, isGroup);
  RectTransform* rt = RectTransform::Of(node);
  if (!rt) return;
  // A node's layout values are read only by a layout group above it, its own fitter and its own
  // group: elsewhere they are not measured (measuring a label shapes its text, every frame).
  if (!isRead && !isGroup && !Enabled<ContentSizeFitter>(node)) return;
  if (isGroup) {
    group->CalculateLayoutInput(axis);
  } else {
    float pref = 0.0f;
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
      Component* c = node->GetComponentAt(i);
      if (!c->IsKind(Component::EngineKind::Graphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (!g->enabled() || !g->HasPreferredSize()) continue;
      Vector2 s = g->PreferredSize(axis == 1 ? rt->rect().width : 0.0f);
      pref = std::max(pref, axis == 0 ? s.x : s.y);
    }
    rt->layoutMin[axis] = 0.0f;
    rt->layoutPreferred[axis] = pref;
    rt->layoutFlexible[axis] = 0.0f;
  }
  if (auto* le = static_cast<LayoutElement*>(node->FirstOfKind(Component::EngineKind::LayoutElement)); le && le->enabled()) {
    float mn = axis == 0 ? le->minWidth : le->minHeight;
    float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) rt->layoutMin[axis] = mn;
    if (pr >= 0) rt->layoutPreferred[axis] = pr;
    if (fl >= 0) rt->layoutFlexible[axis] = fl;
    rt->layoutPreferred[axis] = std::max(rt->layoutPreferred[axis], rt->layoutMin[axis]);
  }
}

void LayoutRebuilder::Apply(Node* node, int axis) {
  if (!node->activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(node)) {
    if (auto* f = Enabled<ContentSizeFitter>(node)) {
      auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float size = mode == ContentSizeFitter::FitMode::MinSize ? rt->layoutMin[axis]
                                                                 : rt->layoutPreferred[axis];
        rt->SetSizeWithCurrentAnchors(axis, size);
      }
    }
    if (LayoutGroup* g = Enabled<LayoutGroup>(node)) g->SetLayout(axis);
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) Apply(node->GetChild(i), axis);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->GetNode()) return;
  Node* node = root->GetNode();
  for (int axis = 0; axis < 2; ++axis) {
    Gather(node, axis, false);
    Apply(node, axis);
  }
}

// The topmost nodes below `node` (itself included) with an enabled layout group or fitter, in
// depth-first order. Nothing outside their subtrees reads or writes layout values.
void LayoutRebuilder::FindLayoutRoots(Node* node, std::vector<Node*>& out) {
  if (!node->activeInHierarchy()) return;
  if (HasLayout(node)) {
    out.push_back(node);
    return;
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) FindLayoutRoots(node->GetChild(i), out);
}

void LayoutRebuilder::RebuildAll(Engine& engine) {
  // The layout roots come from the engine's list of enabled groups and fitters on active nodes:
  // those with no enabled group or fitter above them, under an enabled root canvas. Nothing else
  // of the scene is visited.
  std::vector<Node*> roots;
  engine.ForEachRegistered(Component::EngineRegistry::Layout, [&](Component* c) {
    Node* node = c->GetNode();
    if (!HasLayout(node)) return;  // not the node's first of its kind, or a disabled one
    Canvas* top = nullptr;
    for (Node* n = node; n; n = n->GetParent()) {
      if (n != node && HasLayout(n)) return;
      if (Component* canvas = n->FirstOfKind(Component::EngineKind::Canvas)) top = static_cast<Canvas*>(canvas);
    }
    if (top == nullptr || !top->enabled()) return;
    roots.push_back(node);
  });
  if (roots.empty()) return;
  // A node with both a group and a fitter is listed once.
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  for (Node* node : roots) {
    for (int axis = 0; axis < 2; ++axis) {
      Gather(node, axis, false);
      Apply(node, axis);
    }
  }
}

}  // namespace engine
