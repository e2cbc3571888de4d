/*
 * Sends the start colour and then each step's colour through SetValue, which writes to one target
 * only and prefers the graphic to the sprite renderer.
 */
#include "ui_toolkit/STweenColor.h"

void STweenColor::Start() {
  graphic = GetComponent<engine::Graphic>();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void STweenColor::Restore() {
  STweenBase::Restore();
  SetValue(start);
}

void STweenColor::PlayTween() {
  STweenBase::PlayTween();
  // Written here as well, because Restore is skipped when restoreBeforeStart is off.
  SetValue(start);
  tweenValue = tweener.CreateTween(start, end);
}

void STweenColor::UpdateValue(engine::Color v) { SetValue(v); }

void STweenColor::SetValue(engine::Color color) {
  if (engine::Graphic* g = graphic.Get()) {
    g->color = color;
  } else if (engine::SpriteRenderer* s = spriteRenderer.Get()) {
    s->color = color;
  }
}
