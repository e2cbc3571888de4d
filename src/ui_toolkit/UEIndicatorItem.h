#pragma once
// One dot of a page indicator: fades its highlight in or out.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui_toolkit/STweenAlpha.h"

class UEIndicatorItem : public engine::Component {
  ENGINE_COMPONENT(UEIndicatorItem)
 public:
  UEIndicatorItem() = default;
  UEIndicatorItem(const UEIndicatorItem& other) : Component(other), onImage(other.onImage) {}

  // The tween's own duration and settings; only the direction is set here.
  void OnOff(bool on);
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(onImage); }

  engine::Ref<STweenAlpha> onImage;
};
