/*
 * Shows grouped entries with recycled cells and one permanent header per group. InitListData
 * rounds the group sizes up to full lines, then InitData sizes the content, makes cells and
 * headers, and calls SetGoupPosition and UpdateItemPosition in that order; scrolling repeats only
 * the last. Cells carry a flat index that runs through all groups, and GetGroupIndex and
 * GetGroupItemIndex turn it into the group and the index within it that the owner's callback
 * receives.
 */
#include "ui_toolkit/UEListContainerWithHeader.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "ui_toolkit/UEListCells.h"

UEListContainerWithHeader::UEListContainerWithHeader(const UEListContainerWithHeader& other)
    : Component(other),
      parentScrollRect(other.parentScrollRect),
      cellwidth(other.cellwidth),
      cellheight(other.cellheight),
      groupWidth(other.groupWidth),
      groupHeight(other.groupHeight),
      bottomMargin(other.bottomMargin),
      countPerLine(other.countPerLine),
      itemPrefab(other.itemPrefab),
      groupPrefab(other.groupPrefab) {}

void UEListContainerWithHeader::RemapRefs(const engine::CloneMap& map) {
  map.Remap(parentScrollRect);
  map.Remap(itemPrefab);
  map.Remap(groupPrefab);
}

void UEListContainerWithHeader::Awake() {
  if (!parentScrollRect) {
    parentScrollRect =
        engine::Ref<engine::ScrollRect>(GetComponentInParent<engine::ScrollRect>(true));
  }
  subscription.Bind(parentScrollRect.Get(), [this](engine::Vector2 v) { OnScrollChange(v); });
  rectTransform = engine::RectTransform::Of(GetNode());
}

void UEListContainerWithHeader::OnEnable() {
  if (!pendingBuild) return;
  UEListCells::LayOut(GetNode());
  // Unlike a plain refresh, a delayed build starts from the top.
  InitData(false);
}

void UEListContainerWithHeader::OnDestroy() { subscription.Reset(); }

// The sum includes the padding added by InitListData, so it can exceed the number of entries the
// owner passed in.
int32_t UEListContainerWithHeader::Count() const {
  int32_t sum = 0;
  for (int32_t n : groupCounts) sum += n;
  return sum;
}

void UEListContainerWithHeader::InitListData(const std::vector<int32_t>& groupSizes,
                                             OnUpdateItem onUpdateItemDelegate,
                                             OnUpdateGroup onUpdateGroupDelegate) {
  groupCounts.clear();
  for (int32_t n : groupSizes) {
    n = std::max(0, n);
    int32_t r = countPerLine > 0 ? n % countPerLine : 0;
    // Padding starts each group on a fresh line: 5 entries at 3 per line leave r = 2 and become 5
    // + 3 - 2 = 6. The padded places are bound like real ones, so the item callback can receive
    // index 5 for a group of 5 and has to handle it.
    groupCounts.push_back(r > 0 ? n + countPerLine - r : n);
  }
  onUpdateItem = std::move(onUpdateItemDelegate);
  onUpdateGroup = std::move(onUpdateGroupDelegate);
  // The view has no size of its own on a hidden page: build once it is shown.
  pendingBuild = !isActiveAndEnabled();
  if (!pendingBuild) InitData(false);
}

void UEListContainerWithHeader::RefreshAll() {
  // Iterates over a copy because the callback may start a rebuild that clears items; cells
  // detached by it then fail the LiveCell test.
  std::vector<engine::Ref<UEListComponent>> pool = items;
  for (auto& ref : pool) {
    UEListComponent* cell = UEListCells::LiveCell(ref, GetNode());
    if (!cell || cell->Index() < 0 || !onUpdateItem) continue;
    onUpdateItem(cell->Group(), GetGroupItemIndex(cell->Group(), cell->Index()), cell);
  }
}

void UEListContainerWithHeader::ClearAllChild() { UEListCells::ClearChildren(GetNode()); }

void UEListContainerWithHeader::ClearList() {
  ClearAllChild();
  if (rectTransform) rectTransform->anchoredPosition = {0, 0};
  GetNode()->localPosition = {0, 0, 0};
}

void UEListContainerWithHeader::InitData(bool keepPostion) {
  pendingBuild = false;
  ClearAllChild();
  items.clear();
  groups.clear();
  groupsPosList.clear();
  itemCount = 0;
  engine::ScrollRect* sr = parentScrollRect.Get();
  engine::RectTransform* srRect = sr ? engine::RectTransform::Of(sr->GetNode()) : nullptr;
  if (!sr || !srRect || !rectTransform) {
    base::Log::Warning("UEListContainerWithHeader: no scroll view to build in");
    return;
  }
  scrollRectValue = srRect->rect();
  if (cellwidth <= 0.0f || cellheight <= 0.0f || countPerLine <= 0) {
    base::Log::Warning("UEListContainerWithHeader: no cell size or per-line count; no cells made");
    return;
  }
  const float lines = std::ceil(static_cast<float>(Count()) / static_cast<float>(countPerLine));
  const float groupCount = static_cast<float>(groupCounts.size());
  const engine::Vector2 setSize = srRect->sizeDelta;
  if (sr->vertical) {
    // The content holds every header and every line. Two headers of 40 and 3 lines of 100 need
    // 380; the view's sizeDelta is the minimum, and the margin comes on top.
    float height = bottomMargin + std::max(setSize.y, groupHeight * groupCount + cellheight * lines);
    rectTransform->anchorMin = rectTransform->anchorMax = rectTransform->pivot = {0.5f, 1.0f};
    rectTransform->sizeDelta = {rectTransform->sizeDelta.x, height};
    itemCount = (std::abs(static_cast<int32_t>(std::ceil(scrollRectValue.height / cellheight))) + 1) *
                countPerLine;
  } else {
    float width = std::max(setSize.x, groupWidth * groupCount + cellwidth * lines);
    rectTransform->anchorMin = rectTransform->anchorMax = rectTransform->pivot = {0.0f, 0.5f};
    rectTransform->sizeDelta = {width, rectTransform->sizeDelta.y};
    itemCount = (std::abs(static_cast<int32_t>(std::ceil(scrollRectValue.width / cellwidth))) + 1) *
                countPerLine;
  }
  if (!keepPostion) rectTransform->anchoredPosition = {0, 0};

  if (engine::Node* prefab = itemPrefab.Get()) {
    for (int32_t i = 0; i < itemCount; ++i) {
      engine::Node* copy = UEListCells::PlaceCopy(*prefab, GetNode(), cellwidth, cellheight);
      auto* cell = copy->GetComponent<UEListComponent>();
      if (!cell) cell = copy->AddComponent<UEListComponent>();
      // A new cell has index -1, which differs from any valid flat index, so its first placement
      // always binds it.
      items.emplace_back(cell);
    }
  }
  if (engine::Node* prefab = groupPrefab.Get()) {
    // Headers are not recycled: their number grows with the groups, whatever the view's size.
    for (size_t g = 0; g < groupCounts.size(); ++g) {
      groups.emplace_back(UEListCells::PlaceCopy(*prefab, GetNode(), groupWidth, groupHeight));
    }
  }
  // Must come before UpdateItemPosition, which reads groupsPosList to count the headers scrolled
  // past.
  SetGoupPosition();
  UpdateItemPosition();
}

// Walks the groups with d as the running distance from the start of the content. With headers of
// 40, lines of 100 and groups of 6 and 3 at 3 per line, the first header sits at 0 and the second
// at 40 + 200 = 240.
void UEListContainerWithHeader::SetGoupPosition() {
  engine::ScrollRect* sr = parentScrollRect.Get();
  const bool vertical = sr && sr->vertical;
  float d = 0.0f;
  for (size_t g = 0; g < groupCounts.size(); ++g) {
    const float lines = static_cast<float>(groupCounts[g] / countPerLine);
    engine::Node* header = g < groups.size() ? groups[g].Get() : nullptr;
    if (header) {
      if (engine::RectTransform* rt = engine::RectTransform::Of(header)) {
        rt->anchoredPosition = vertical ? engine::Vector2(0, -d) : engine::Vector2(d, 0);
      }
    }
    // Stored even when a group has no header node, so that positions in this list match group
    // numbers.
    groupsPosList.push_back(d);
    if (onUpdateGroup && header) onUpdateGroup(static_cast<int32_t>(g), header);
    d += vertical ? groupHeight + cellheight * lines : groupWidth + cellwidth * lines;
  }
}

int32_t UEListContainerWithHeader::GetGroupIndex(int32_t itemIndex) const {
  int32_t sum = 0;
  for (size_t g = 0; g < groupCounts.size(); ++g) {
    // For groups of 6 and 3, flat index 7 is not below 6 but is below 9, so it belongs to group 1.
    // An empty group adds nothing to the sum and is never chosen; an index past the end falls back
    // to 0.
    sum += groupCounts[g];
    if (sum > itemIndex) return static_cast<int32_t>(g);
  }
  return 0;
}

int32_t UEListContainerWithHeader::GetGroupItemIndex(int32_t groupIndex, int32_t dataIndex) const {
  for (int32_t g = 0; g < groupIndex && g < static_cast<int32_t>(groupCounts.size()); ++g) {
    // Taking off the sizes of the earlier groups leaves the place within the group: flat index 7
    // in group 1 becomes 7 - 6 = 1.
    dataIndex -= groupCounts[static_cast<size_t>(g)];
  }
  return dataIndex;
}

void UEListContainerWithHeader::OnScrollChange(engine::Vector2) {
  if (!items.empty()) UpdateItemPosition();
}

// Treats the list as evenly spaced lines by removing the headers from the scroll offset, then adds
// them back for each cell according to its group. The axis-neutral sizes below let one calculation
// serve both directions.
void UEListContainerWithHeader::UpdateItemPosition() {
  engine::ScrollRect* sr = parentScrollRect.Get();
  if (!sr || !rectTransform || countPerLine <= 0 || cellwidth <= 0.0f || cellheight <= 0.0f) return;
  const bool vertical = sr->vertical;
  // Along the list's axis: how far it has scrolled, the header and the cell size.
  const float offset =
      vertical ? UEListCells::ClampLow(rectTransform->anchoredPosition.y, 0.0f,
                          rectTransform->sizeDelta.y - scrollRectValue.height)
               : UEListCells::ClampLow(-rectTransform->anchoredPosition.x, 0.0f,
                          rectTransform->sizeDelta.x - scrollRectValue.width);
  const float header = vertical ? groupHeight : groupWidth;
  const float along = vertical ? cellheight : cellwidth;
  const float across = vertical ? cellwidth : cellheight;
  int32_t passed = 0;
  for (size_t g = 0; g < groupsPosList.size(); ++g) {
    // A header counts once its far edge is behind the offset. With headers ending at 40 and 280,
    // an offset of 300 has passed 2, so the first line is floor((300 - 80) / 100) = 2.
    if (offset > groupsPosList[g] + header) passed = static_cast<int32_t>(g) + 1;
  }
  const int32_t firstLine =
      static_cast<int32_t>(std::floor((offset - header * static_cast<float>(passed)) / along));
  const int32_t count = Count();
  std::vector<engine::Ref<UEListComponent>> pool = items;
  for (int32_t i = 0; i < static_cast<int32_t>(pool.size()); ++i) {
    UEListComponent* cell = UEListCells::LiveCell(pool[static_cast<size_t>(i)], GetNode());
    if (!cell) continue;
    engine::Node* node = cell->GetNode();
    const int32_t flat = firstLine * countPerLine + i;
    if (flat < 0 || flat >= count) {
      node->SetActive(false);
      continue;
    }
    bool reshown = false;
    if (!node->activeSelf()) {
      node->SetActive(true);
      reshown = true;
    }
    // Looked up per cell, since one screenful can span several groups.
    const int32_t g = GetGroupIndex(flat);
    const float c = static_cast<float>(i % countPerLine);
    const float r = static_cast<float>(i / countPerLine);
    const float a = along * static_cast<float>(firstLine) + UEListCells::Whole(along * r) +
                    header * static_cast<float>(g + 1);
    engine::Vector2 pos = vertical ? engine::Vector2(across * c, -a) : engine::Vector2(a, -across * c);
    if (engine::RectTransform* rt = cell->CachedRectTransform()) rt->anchoredPosition = pos;
    // The callback runs only for a new entry or a cell that was hidden; the position above is
    // written on every pass.
    if (reshown || cell->Index() != flat) {
      // Group and index change together, because RefreshAll later derives the callback's arguments
      // from this pair.
      cell->SetGroup(g);
      cell->SetIndex(flat);
      if (onUpdateItem) onUpdateItem(g, GetGroupItemIndex(g, flat), cell);
    }
  }
}

void UEListContainerWithHeader::MoveToTop() {
  if (isActiveAndEnabled()) StartCoroutine(MoveToTopRoutine());
}

engine::Task UEListContainerWithHeader::MoveToTopRoutine() {
  engine::ScrollRect* sr = parentScrollRect.Get();
  if (!sr) co_return;
  float p = sr->verticalNormalizedPosition();
  while (p < 1.0f) {
    // The cap makes the last step land exactly on 1, which ends the loop. From 0 the climb takes
    // about 20 frames.
    p = std::min(p + 0.05f, 1.0f);
    if (engine::ScrollRect* s = parentScrollRect.Get()) s->SetVerticalNormalizedPosition(p);
    co_await engine::NextFrame{};
  }
}
