/*
 * Writes the y of sizeDelta on restore and on each step, and skips the write without a rect
 * transform.
 */
#include "ui_toolkit/STweenSizeY.h"

#include "base/Log.h"
void STweenSizeY::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenSizeY::Restore() {
  STweenBase::Restore();
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->sizeDelta.y = start;
  }
}

void STweenSizeY::PlayTween() {
  // Precedes the base call, whose Restore may already write the start height through it.
  rectTransform = engine::RectTransform::Of(GetNode());
  STweenBase::PlayTween();
  if (!rectTransform) {
    // The run still runs and completes; its steps write nothing.
    base::Log::Error("STWeenSizeX must with RectTransform component");
    tweenValue = {};
    // The base call has already reset the clock, so only the value binding is skipped.
    return;
  }
  tweenValue = tweener.CreateTween(start, end);
}

void STweenSizeY::UpdateValue(float v) {
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->sizeDelta.y = v;
  }
}
