/*
 * Writes the whole local scale; with restoreBeforeStart off, a play leaves the old scale until the
 * first step.
 */
#include "ui_toolkit/STweenScale.h"

void STweenScale::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  node->localScale = start;
}

void STweenScale::PlayTween() {
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenScale::UpdateValue(engine::Vector3 v) {
  engine::Node* node = GetNode();
  if (!node) return;
  node->localScale = v;
}
