#pragma once
// One tab of a tab strip. A click reports the tab's index (onTab); the owning panel decides which
// tab is active and calls SetSelected on every tab. The tab never changes its own selection.
#include <cstdint>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

using UETabEvent = base::Event<int32_t>;

class UETabButton : public engine::Component, public engine::IPointerClickHandler {
  ENGINE_COMPONENT(UETabButton)
 public:
  engine::Ref<engine::Node> enabledObj;   // shown while selected (optional)
  engine::Ref<engine::Node> disabledObj;  // shown while not selected (optional)
  UETabEvent onTab;
  int32_t index = 0;

  int32_t Index() const { return index; }
  bool IsSelected() const { return isSelected; }
  void SetSelected(bool selected);

  void Start() override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void UpdateUI();

  bool isSelected = false;
};
