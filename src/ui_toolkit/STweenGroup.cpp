/*
 * Forwards each call to the listed tweens in list order, skipping references that yield no tween.
 */
#include "ui_toolkit/STweenGroup.h"

void STweenGroup::Begin() {
  for (const auto& tween : stweens) {
    if (STween* t = tween.Get()) t->Begin();
  }
}

void STweenGroup::Restore() {
  for (const auto& tween : stweens) {
    if (STween* t = tween.Get()) t->Restore();
  }
}

void STweenGroup::RemapRefs(const engine::CloneMap& map) {
  for (auto& tween : stweens) map.Remap(tween);
}
