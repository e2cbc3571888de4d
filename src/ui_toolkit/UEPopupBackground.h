#pragma once
// The dark background of a toolkit popup: fades to its darkness when shown and back to clear when
// hidden, each in half the popup's time, in real time. It blocks the pointer only once shown.
#include "engine/Component.h"
#include "ui_toolkit/SimpleTweenerEx.h"

namespace engine {
class CanvasGroup;
}

class UEPopupBackground : public engine::Component {
  ENGINE_COMPONENT(UEPopupBackground)
 public:
  UEPopupBackground() = default;
  UEPopupBackground(const UEPopupBackground& other)
      : Component(other), alphaValue(other.alphaValue) {}

  virtual void Show(float tweenDuration);
  // The object stays shown, clear and letting the pointer through.
  virtual void Hide(float tweenDuration);
  virtual void OnCompleteShow(const SimpleTweenerEx::Params& params);
  virtual void OnCompleteHide(const SimpleTweenerEx::Params& params);
  void Update() override;

  float alphaValue = 0.8f;  // the full darkness

 private:
  SimpleTweenerEx alphaTweener;
  TweenLerp<float> alphaTweenValue;
  engine::CanvasGroup* canvasGroup = nullptr;
};
