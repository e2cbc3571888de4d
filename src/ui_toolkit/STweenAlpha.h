#pragma once
// Fades the node: the alpha of its canvas group (the node with everything under it), else
// the alpha of its own graphic.
#include "engine/CanvasGroup.h"
#include "engine/Graphic.h"
#include "ui_toolkit/STweenBase.h"

class STweenAlpha : public STweenBase<float> {
  ENGINE_COMPONENT(STweenAlpha)
 public:
  void Restore() override;
  float Value() const { return tweenValue.Value(); }

  void Awake() override;

 protected:
  void PlayTween() override;
  void UpdateValue(float value) override;

 private:
  void SetValue(float alphaValue);

  engine::Ref<engine::CanvasGroup> canvasGroup;
};
