#pragma once
// Selectable: the base of every control. It tracks the pointer (inside, down), shows the colour
// of its state on its target graphic, and is interactable when its own flag and every canvas
// group above it say so. Subclasses override the pointer handlers and call these base ones to
// keep the state handling.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Graphic.h"
#include "engine/Ref.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENGINE_COMPONENT(Selectable)
  ENGINE_KIND(Selectable, Selectable, None)
 public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // found on the node when not set

  bool IsInteractable() const;
  SelectionState CurrentState() const;
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  void SetInteractable(bool value);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  void LateUpdate() override;
  void RemapRefs(const CloneMap& map) override { map.Remap(targetGraphic); }

 protected:
  void UpdateVisual();
  bool pointerInside_ = false;
  bool pointerDown_ = false;

 private:
  // The canvas groups' answer above the node, as of the groups' revision `groupsSeen_` (0: ask).
  mutable uint64_t groupsSeen_ = 0;
  mutable bool groupsInteractable_ = true;
};

}  // namespace engine
