#include "engine/LayoutRebuilder.h"

#include <algorithm>

#include "engine/CanvasWalker.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"

namespace engine {

void LayoutRebuilder::Gather(Node* node, int axis) {
  if (!node->activeInHierarchy()) return;
  for (size_t i = 0; i < node->ChildCount(); ++i) Gather(node->GetChild(i), axis);
  RectTransform* rt = RectTransform::Of(node);
  if (!rt) return;
  LayoutGroup* group = node->GetComponent<LayoutGroup>();
  if (group && group->enabled()) {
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
    if (auto* f = node->GetComponent<ContentSizeFitter>(); f && f->enabled()) {
      auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float size = mode == ContentSizeFitter::FitMode::MinSize ? rt->layoutMin[axis]
                                                                 : rt->layoutPreferred[axis];
        rt->SetSizeWithCurrentAnchors(axis, size);
      }
    }
    if (LayoutGroup* g = node->GetComponent<LayoutGroup>(); g && g->enabled()) g->SetLayout(axis);
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) Apply(node->GetChild(i), axis);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->GetNode()) return;
  Node* node = root->GetNode();
  for (int axis = 0; axis < 2; ++axis) {
    Gather(node, axis);
    Apply(node, axis);
  }
}

void LayoutRebuilder::RebuildAll(Engine& engine) {
  for (Canvas* c : CanvasWalker::RootCanvases(engine)) {
    Node* node = c->GetNode();
    if (!node->activeInHierarchy()) continue;
    for (int axis = 0; axis < 2; ++axis) {
      Gather(node, axis);
      Apply(node, axis);
    }
  }
}

}  // namespace engine
