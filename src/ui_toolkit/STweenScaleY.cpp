/*
 * Writes only the y scale; with restoreBeforeStart off, a play leaves the old value until the
 * first step.
 */
#include "ui_toolkit/STweenScaleY.h"

void STweenScaleY::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  node->localScale.y = start;
}

void STweenScaleY::PlayTween() {
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenScaleY::UpdateValue(float v) {
  engine::Node* node = GetNode();
  if (!node) return;
  node->localScale.y = v;
}
