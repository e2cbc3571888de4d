/*
 * Writes all three angles at once, interpolated as plain numbers: halfway from 350 to 10 is 180,
 * so the node turns back the long way.
 */
#include "ui_toolkit/STweenRotate.h"

void STweenRotate::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  node->localEulerAngles = start;
}

void STweenRotate::PlayTween() {
  if (engine::Node* node = GetNode()) node->localEulerAngles = start;
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenRotate::UpdateValue(engine::Vector3 v) {
  engine::Node* node = GetNode();
  if (!node) return;
  node->localEulerAngles = v;
}
