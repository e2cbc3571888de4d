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

// The node's first component of that role when it is enabled (the layout pass asks this of
// every node, every frame).
template <class T>
T* Enabled(const Node* node, Component::LayoutRole role) {
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->GetComponentAt(i);
    if (c->GetLayoutRole() == role) return c->enabled() ? static_cast<T*>(c) : nullptr;
  }
  return nullptr;
}

}  // namespace

void LayoutRebuilder::Gather(Node* node, int axis, bool isRead) {
  if (!node->activeInHierarchy()) return;
  LayoutGroup* group = Enabled<LayoutGroup>(node, Component::LayoutRole::Group);
  const bool isGroup = group != nullptr;
  for (size_t i = 0; i < node->ChildCount(); ++i) Gather(node->GetChild(i), axis, isGroup);
  RectTransform* rt = RectTransform::Of(node);
  if (!rt) return;
  // A node's layout values are read only by a layout group above it, its own fitter and its own
  // group: elsewhere they are not measured (measuring a label shapes its text, every frame).
  if (!isRead && !isGroup && !Enabled<ContentSizeFitter>(node, Component::LayoutRole::Fitter)) return;
  if (isGroup) {
    group->CalculateLayoutInput(axis);
  } else {
    float pref = 0.0f;
    for (Graphic* g : node->GetComponents<Graphic>()) {
      if (!g->enabled() || !g->HasPreferredSize()) continue;
      Vector2 s = g->PreferredSize(axis == 1 ? rt->rect().width : 0.0f);
      pref = std::max(pref, axis == 0 ? s.x : s.y);
    }
    rt->layoutMin[axis] = 0.0f;
    rt->layoutPreferred[axis] = pref;
    rt->layoutFlexible[axis] = 0.0f;
  }
  if (auto* le = node->GetComponent<LayoutElement>(); le && le->enabled()) {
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
    if (auto* f = Enabled<ContentSizeFitter>(node, Component::LayoutRole::Fitter)) {
      auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float size = mode == ContentSizeFitter::FitMode::MinSize ? rt->layoutMin[axis]
                                                                 : rt->layoutPreferred[axis];
        rt->SetSizeWithCurrentAnchors(axis, size);
      }
    }
    if (LayoutGroup* g = Enabled<LayoutGroup>(node, Component::LayoutRole::Group)) g->SetLayout(axis);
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
  if (Enabled<LayoutGroup>(node, Component::LayoutRole::Group) ||
      Enabled<ContentSizeFitter>(node, Component::LayoutRole::Fitter)) {
    out.push_back(node);
    return;
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) FindLayoutRoots(node->GetChild(i), out);
}

void LayoutRebuilder::RebuildAll(Engine& engine) {
  std::vector<Node*> roots;
  for (Canvas* c : CanvasWalker::RootCanvases(engine)) {
    roots.clear();
    FindLayoutRoots(c->GetNode(), roots);
    for (Node* node : roots) {
      for (int axis = 0; axis < 2; ++axis) {
        Gather(node, axis, false);
        Apply(node, axis);
      }
    }
  }
}

}  // namespace engine
