#pragma once
// The grouped recycling list: entries come in groups, each preceded by a header. Headers are made
// once per build, one per group; the same small pool of cells is re-placed and re-bound as the
// content scrolls. Each group is rounded up to whole lines; the owner is called for those filler
// slots too (with an index at or past the group's real size) and shows them empty. Templates,
// sizes and the scroll view are settings; the owner passes the group sizes and two callbacks.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Vector2.h"
#include "ui_toolkit/UEListCells.h"
#include "ui_toolkit/UEListComponent.h"

namespace engine {
class RectTransform;
}

class UEListContainerWithHeader : public engine::Component {
  ENGINE_COMPONENT(UEListContainerWithHeader)
 public:
  using OnUpdateItem = std::function<void(int32_t group, int32_t index, UEListComponent* comp)>;
  using OnUpdateGroup = std::function<void(int32_t group, engine::Node* comp)>;

  UEListContainerWithHeader() = default;
  // A copy takes the settings; it builds its own cells and headers.
  UEListContainerWithHeader(const UEListContainerWithHeader& other);

  engine::ScrollRect* ParentScrollRect() const { return parentScrollRect.Get(); }
  float CellWidth() const { return cellwidth; }
  float CelllHeight() const { return cellheight; }
  float GroupWidth() const { return groupWidth; }
  float GroupHeight() const { return groupHeight; }
  int32_t CountPerLine() const { return countPerLine; }
  // Every group's slots, the filler slots included.
  int32_t Count() const;
  int32_t ItemCount() const { return itemCount; }
  const std::vector<engine::Ref<UEListComponent>>& Items() const { return items; }
  const std::vector<engine::Ref<engine::Node>>& Groups() const { return groups; }
  const std::vector<int32_t>& GroupCounts() const { return groupCounts; }

  void InitListData(const std::vector<int32_t>& groupSizes, OnUpdateItem onUpdateItemDelegate,
                    OnUpdateGroup onUpdateGroupDelegate);
  void RefreshAll();
  void ClearList();
  void MoveToTop();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void RemapRefs(const engine::CloneMap& map) override;

  // ---- settings ----
  engine::Ref<engine::ScrollRect> parentScrollRect;
  float cellwidth = 0.0f;
  float cellheight = 0.0f;
  float groupWidth = 0.0f;
  float groupHeight = 0.0f;
  float bottomMargin = 0.0f;
  int32_t countPerLine = 1;
  engine::Ref<engine::Node> itemPrefab;
  engine::Ref<engine::Node> groupPrefab;

 private:
  void InitData(bool keepPostion);
  void SetGoupPosition();
  void UpdateItemPosition();
  int32_t GetGroupIndex(int32_t itemIndex) const;
  int32_t GetGroupItemIndex(int32_t groupIndex, int32_t dataIndex) const;
  void OnScrollChange(engine::Vector2 value);
  void ClearAllChild();
  engine::Task MoveToTopRoutine();

  engine::RectTransform* rectTransform = nullptr;
  UEListCells::ScrollSubscription subscription;
  bool pendingBuild = false;
  engine::Rect scrollRectValue;
  std::vector<int32_t> groupCounts;
  OnUpdateItem onUpdateItem;
  OnUpdateGroup onUpdateGroup;
  int32_t itemCount = 0;
  std::vector<engine::Ref<UEListComponent>> items;
  std::vector<engine::Ref<engine::Node>> groups;
  std::vector<float> groupsPosList;
};
