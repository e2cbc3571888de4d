/*
 * Walks the node tree depth-first from the component's own node, on Awake and whenever
 * RefreshContentFitters is called.
 */
#include "ui_toolkit/ContentFitterRefresh.h"

#include "engine/ContentSizeFitter.h"
#include "engine/LayoutGroup.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

void ContentFitterRefresh::Awake() { RefreshContentFitters(); }

void ContentFitterRefresh::RefreshContentFitters() {
  RefreshContentFitter(engine::RectTransform::Of(GetNode()));
}

void ContentFitterRefresh::RefreshContentFitter(engine::RectTransform* rect) {
  // A child without a RectTransform also ends its branch here.
  if (!rect || !rect->GetNode()->activeSelf()) return;
  engine::Node* node = rect->GetNode();
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    RefreshContentFitter(engine::RectTransform::Of(node->GetChild(i)));
  }
  if (auto* group = node->GetComponent<engine::LayoutGroup>()) {
    // Axis 0 is placed before axis 1 is measured, so the second measurement sees the sizes the
    // first has set.
    group->CalculateLayoutInput(0);
    group->SetLayout(0);
    group->CalculateLayoutInput(1);
    group->SetLayout(1);
  }
  if (node->GetComponent<engine::ContentSizeFitter>()) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}
