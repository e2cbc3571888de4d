/*
 * Writes the x of sizeDelta on restore and on each step, and skips the write without a rect
 * transform.
 */
#include "ui_toolkit/STweenSizeX.h"

#include "base/Log.h"
void STweenSizeX::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenSizeX::Restore() {
  STweenBase::Restore();
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->sizeDelta.x = start;
  }
}

void STweenSizeX::PlayTween() {
  // Precedes the base call, whose Restore may already write the start width through it.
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

void STweenSizeX::UpdateValue(float v) {
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->sizeDelta.x = v;
  }
}
