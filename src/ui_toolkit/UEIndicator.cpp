/*
 * Position i in items stands for page i. Init builds that mapping and routes the pager's onChange
 * into OnChange, which fades one dot in and the other out. The callback captures this, so the
 * indicator has to outlive its use by the pager.
 */
#include "ui_toolkit/UEIndicator.h"

#include "engine/Engine.h"
#include "ui_toolkit/UECenterOnChild.h"

void UEIndicator::Init(UECenterOnChild* centerOnChild) {
  if (!centerOnChild) return;
  centerOnChild->onChange = [this](int32_t cur, int32_t last) { OnChange(cur, last); };
  for (auto& item : items) {
    if (UEIndicatorItem* dot = item.Get()) GetEngine()->Destroy(dot->GetNode());
  }
  items.clear();
  engine::Node* prefab = indicatorItemPrefab.Get();
  if (!prefab) return;
  const int32_t pages = centerOnChild->GetItemCount();
  for (int32_t i = 0; i < pages; ++i) {
    engine::Node* copy = GetEngine()->Instantiate(*prefab, GetNode());
    copy->SetActive(true);
    copy->localScale = {1, 1, 1};
    auto* dot = copy->GetComponent<UEIndicatorItem>();
    // A copy without the component still takes a slot, as an empty reference, so later dots keep
    // their page numbers.
    items.emplace_back(dot);
    if (dot) dot->OnOff(i == 0);
  }
}

void UEIndicator::OnChange(int32_t cur, int32_t last) {
  auto at = [this](int32_t i) -> UEIndicatorItem* {
    return i >= 0 && i < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(i)].Get()
                                                            : nullptr;
  };
  if (UEIndicatorItem* dot = at(cur)) dot->OnOff(true);
  if (UEIndicatorItem* dot = at(last)) dot->OnOff(false);
}
