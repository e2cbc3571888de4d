/*
 * Writes a single coordinate on restore and on each step, and keeps the per-frame stepping of the
 * base.
 */
#include "ui_toolkit/STweenPositionY.h"

void STweenPositionY::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenPositionY::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->anchoredPosition.y = start;
  } else {
    node->localPosition.y = start;
  }
}

void STweenPositionY::PlayTween() {
  // Looked up ahead of the base call, because the Restore inside it would otherwise pick its
  // target by an outdated reference.
  rectTransform = engine::RectTransform::Of(GetNode());
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenPositionY::UpdateValue(float v) {
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->anchoredPosition.y = v;
  } else {
    node->localPosition.y = v;
  }
}
