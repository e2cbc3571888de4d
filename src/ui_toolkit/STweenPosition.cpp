/*
 * Writes the start position on a restore and the interpolated position on each step, choosing
 * between rect transform and node at each write.
 */
#include "ui_toolkit/STweenPosition.h"

void STweenPosition::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenPosition::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->SetAnchoredPosition3D(start);
  } else {
    node->localPosition = start;
  }
}

void STweenPosition::PlayTween() {
  // Must come before the base call: that call can run Restore, which writes through this
  // reference.
  rectTransform = engine::RectTransform::Of(GetNode());
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenPosition::UpdateValue(engine::Vector3 v) {
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->SetAnchoredPosition3D(v);
  } else {
    node->localPosition = v;
  }
}
