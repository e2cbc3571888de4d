/*
 * Writes sizeDelta on restore and on each step, and skips the write when the node has no rect
 * transform.
 */
#include "ui_toolkit/STweenSize.h"

#include "base/Log.h"
void STweenSize::Awake() { rectTransform = engine::RectTransform::Of(GetNode()); }

void STweenSize::Restore() {
  STweenBase::Restore();
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->sizeDelta = start;
  }
}

void STweenSize::PlayTween() {
  // Precedes the base call, whose Restore may already write the start size through it.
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

void STweenSize::UpdateValue(engine::Vector2 v) {
  if (engine::RectTransform* rt = rectTransform.Get()) {
    rt->sizeDelta = v;
  }
}
