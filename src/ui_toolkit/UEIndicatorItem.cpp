/*
 * Turns a lit or unlit state into a linear alpha tween between 0 and 1.
 */
#include "ui_toolkit/UEIndicatorItem.h"

void UEIndicatorItem::OnOff(bool on) {
  STweenAlpha* tween = onImage.Get();
  if (!tween) return;
  if (on) {
    tween->Begin(0.0f, 1.0f, STweenAlpha::EasingType::LinearEasing);
  } else {
    tween->Begin(1.0f, 0.0f, STweenAlpha::EasingType::LinearEasing);
  }
}
