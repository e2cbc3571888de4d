#pragma once
// A long list of data entries shown in a scroll view with a small, fixed pool of cells: the
// content is sized for every entry, only the cells that can be seen at once plus one line are
// made, and as the content moves the cells are re-placed and re-bound to the entries that came
// into view. The owner keeps the data and fills a cell when called back with its entry's index.
// Entries go in lines of countPerLine cells: a row of a vertical list, a column of a horizontal
// one. Sits on the scroll view's content; the cell template must not be a child of it.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Event.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Vector2.h"
#include "ui_toolkit/UEListCells.h"
#include "ui_toolkit/UEListComponent.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class UEListContainer : public engine::Component {
  ENGINE_COMPONENT(UEListContainer)
 public:
  using OnUpdateItem = std::function<void(int32_t index, UEListComponent* comp)>;

  UEListContainer() = default;
  // A copy takes the settings; it builds its own pool.
  UEListContainer(const UEListContainer& other);

  float CellWidth() const { return cellwidth; }
  float CelllHeight() const { return cellheight; }
  int32_t Count() const { return dataCount; }
  int32_t CountPerLine() const { return countPerLine; }
  float BottomMargin() const { return bottomMargin; }
  int32_t ItemCount() const { return itemCount; }
  engine::ScrollRect* scrollRect() const { return scrollRect_.Get(); }
  void SetScrollRect(engine::ScrollRect* value) { scrollRect_ = engine::Ref<engine::ScrollRect>(value); }
  const std::vector<engine::Ref<UEListComponent>>& Items() const { return items; }
  float ScrollLimitCount() const { return static_cast<float>(itemCount - countPerLine); }
  void SetAlpha(float value);

  // Binds the template, the entry count and the callback, and builds from the top. A per-line
  // count of 0 fits as many cells across the view as there is room for. A list on a hidden page
  // builds when the page is shown and laid out.
  void InitListData(engine::Node* itemPrefab, int32_t count, int32_t countPerLine,
                    float bottomMargin, engine::ScrollRect* scrollRect,
                    OnUpdateItem onUpdateItemDelegate);
  // Rebuilds for a new entry count, keeping the scroll position.
  void RefreshAll(int32_t count);
  // Calls the owner for every pool cell that shows an entry, in pool order.
  void RefreshAll();
  void ClearList();
  // Raises the vertical position to the top, 0.05 a frame.
  void MoveToTop();
  // Scrolls so that line `index` sits in the middle of the view.
  void CenterItem(int32_t index);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(scrollRect_); }

  bool fitParent = false;

 private:
  void InitData(bool keepPostion);
  // Builds now when the list is shown, else when it is.
  void Build(bool keepPostion);
  void UpdateItemPosition();
  void OnScrollChange(engine::Vector2 value);
  void ClearAllChild();
  bool IsVertical() const;
  engine::Task MoveToTopRoutine();

  float cellwidth = 0.0f;
  float cellheight = 0.0f;
  int32_t dataCount = 0;
  int32_t countPerLine = 1;
  float bottomMargin = 0.0f;
  engine::Ref<engine::Node> itemPrefab;
  engine::Ref<engine::ScrollRect> scrollRect_;
  UEListCells::ScrollSubscription subscription;
  engine::RectTransform* rectTransform = nullptr;
  engine::Rect scrollRectValue;
  OnUpdateItem onUpdateItem;
  int32_t itemCount = 0;
  std::vector<engine::Ref<UEListComponent>> items;
  bool built = false;
  bool pendingBuild = false;
  bool pendingKeepPosition = true;
  float alpha = 1.0f;
  engine::Ref<engine::CanvasGroup> alphaCanvas;
};
