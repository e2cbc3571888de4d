#pragma once
// UiWorldAnchor: holds a UI element over a point of the world as a camera shows it (damage
// numbers, markers over units). Every frame, after the tweens, the element's anchored position
// becomes the point where `worldPosition` lands through `camera` (the main camera when unset),
// moved by `offset` (canvas units): it stays on its point while the camera follows, zooms and
// shakes, whatever the element's anchors and its parent's place on the canvas. Tween `offset`
// to move it from that point. Place() does it at once.
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class UiWorldAnchor : public Component {
  ENGINE_COMPONENT(UiWorldAnchor)
 public:
  Vector3 worldPosition;
  Vector2 offset;
  Ref<Camera> camera;

  void Place();
  void LateUpdate() override { Place(); }
  void RemapRefs(const CloneMap& map) override;
};

}  // namespace engine
