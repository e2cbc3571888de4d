#pragma once
// A page indicator: one dot per page of a pager, the current page's dot lit.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui_toolkit/UEIndicatorItem.h"

class UECenterOnChild;

class UEIndicator : public engine::Component {
  ENGINE_COMPONENT(UEIndicator)
 public:
  UEIndicator() = default;
  UEIndicator(const UEIndicator& other)
      : Component(other), indicatorItemPrefab(other.indicatorItemPrefab) {}

  // Takes over the pager's change handler and makes one dot per page (the earlier dots go).
  void Init(UECenterOnChild* centerOnChild);
  void OnChange(int32_t cur, int32_t last);
  const std::vector<engine::Ref<UEIndicatorItem>>& Items() const { return items; }
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(indicatorItemPrefab); }

  engine::Ref<engine::Node> indicatorItemPrefab;

 private:
  std::vector<engine::Ref<UEIndicatorItem>> items;
};
