#pragma once
// Tints the node: the colour of its graphic (image or text), else of its sprite. The targets are
// found on its first frame, so a run that starts before then writes nothing until that frame.
#include "engine/Graphic.h"
#include "engine/SpriteRenderer.h"
#include "ui_toolkit/STweenBase.h"

class STweenColor : public STweenBase<engine::Color> {
  ENGINE_COMPONENT(STweenColor)
 public:
  void Restore() override;
  engine::Color Value() const { return tweenValue.Value(); }

  void Start() override;

 protected:
  void PlayTween() override;
  void UpdateValue(engine::Color value) override;

 private:
  void SetValue(engine::Color color);

  engine::Ref<engine::Graphic> graphic;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
