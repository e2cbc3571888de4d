/*
 * Writes a single coordinate on restore and on each step, and replaces the base's Update to choose
 * its own game-time step.
 */
#include "ui_toolkit/STweenPositionX.h"

void STweenPositionX::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenPositionX::Restore() {
  STweenBase::Restore();
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->anchoredPosition.x = start;
  } else {
    node->localPosition.x = start;
  }
}

void STweenPositionX::PlayTween() {
  // Refreshed before the base call, since that call can run Restore, which picks its target by
  // this reference.
  rectTransform = engine::RectTransform::Of(GetNode());
  STweenBase::PlayTween();
  tweenValue = tweener.CreateTween(start, end);
}

void STweenPositionX::UpdateValue(float v) {
  engine::Node* node = GetNode();
  if (!node) return;
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->anchoredPosition.x = v;
  } else {
    node->localPosition.x = v;
  }
}

// Differs from the base only in the clock read for game time; real time is still unsmoothed.
// Without an engine the run stands still.
void STweenPositionX::Update() {
  engine::Engine* e = GetEngine();
  if (!e) return;
  const engine::Clock& clock = e->GetClock();
  // Game time follows the smoothed step, so a slide does not stutter with the frame rate.
  Step(unscaledTime ? clock.UnscaledDeltaTime() : clock.SmoothDeltaTime());
}
