#include "ui_toolkit/STweenPositionZ.h"

void STweenPositionZ::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenPositionZ::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    (void)rt;  // a rect transform has no depth to move: its position stays
  } else {
    node->localPosition.z = start;
  }
}

void STweenPositionZ::PlayTween() {
  rectTransform = engine::RectTransform::Of(GetNode());
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenPositionZ::UpdateValue(float v) {
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    (void)rt;  // a rect transform has no depth to move: its position stays
  } else {
    node->localPosition.z = v;
  }
}
