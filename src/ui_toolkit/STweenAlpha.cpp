/*
 * Sends each new value through SetValue, which prefers the cached canvas group and looks up a
 * graphic at each write when there is none.
 */
#include "ui_toolkit/STweenAlpha.h"

void STweenAlpha::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void STweenAlpha::Restore() {
  STweenBase::Restore();
  // Fills a still empty cache, so a restore that precedes Awake reaches the group too.
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  SetValue(start);
}

void STweenAlpha::PlayTween() {
  STweenBase::PlayTween();
  SetValue(start);
  tweenValue = tweener.CreateTween(start, end);
}

void STweenAlpha::UpdateValue(float v) { SetValue(v); }

void STweenAlpha::SetValue(float alphaValue) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = alphaValue;
  } else if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) {
    graphic->SetAlpha(alphaValue);
  }
}
