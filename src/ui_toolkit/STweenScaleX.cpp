/*
 * Writes only the x scale; with restoreBeforeStart off, a play leaves the old value until the
 * first step.
 */
#include "ui_toolkit/STweenScaleX.h"

void STweenScaleX::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  node->localScale.x = start;
}

void STweenScaleX::PlayTween() {
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenScaleX::UpdateValue(float v) {
  engine::Node* node = GetNode();
  if (!node) return;
  node->localScale.x = v;
}
