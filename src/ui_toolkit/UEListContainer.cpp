/*
 * Windows a long uniform list over a few cells. InitListData and RefreshAll(count) both go through
 * Build, which runs InitData at once or leaves a flag for OnEnable. InitData discards the old
 * cells, sizes the content and fills items, then hands over to UpdateItemPosition. Scroll events
 * later reach that same method, which works out the first line from the content's anchored
 * position and gives pool position i the entry firstLine * countPerLine + i. Awake has to come
 * before a build, since it finds the RectTransform that InitData needs.
 */
#include "ui_toolkit/UEListContainer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "ui_toolkit/UEListCells.h"

UEListContainer::UEListContainer(const UEListContainer& other)
    : Component(other),
      fitParent(other.fitParent),
      cellwidth(other.cellwidth),
      cellheight(other.cellheight),
      countPerLine(other.countPerLine),
      bottomMargin(other.bottomMargin),
      itemPrefab(other.itemPrefab),
      scrollRect_(other.scrollRect_) {}

void UEListContainer::Awake() {
  if (!scrollRect_) {
    scrollRect_ = engine::Ref<engine::ScrollRect>(GetComponentInParent<engine::ScrollRect>(true));
  }
  subscription.Bind(scrollRect_.Get(), [this](engine::Vector2 v) { OnScrollChange(v); });
  rectTransform = engine::RectTransform::Of(GetNode());
  alphaCanvas = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void UEListContainer::OnEnable() {
  if (!pendingBuild) return;
  // The layout pass comes first because InitData reads the scroll view's rect to size the pool.
  UEListCells::LayOut(GetNode());
  InitData(pendingKeepPosition);
}

// The listener captures this, so the subscription must not outlive the component.
void UEListContainer::OnDestroy() { subscription.Reset(); }

void UEListContainer::Build(bool keepPostion) {
  if (isActiveAndEnabled()) {
    InitData(keepPostion);
    return;
  }
  // The view has no size of its own on a hidden page: build once it is shown.
  pendingKeepPosition = pendingBuild ? pendingKeepPosition && keepPostion : keepPostion;
  // Requests made while hidden merge into one build, and a single request for the top wins:
  // InitListData (false) followed by RefreshAll(20) (true) gives false && true, so the list still
  // opens at the top.
  pendingBuild = true;
}

void UEListContainer::SetAlpha(float value) {
  alpha = value;
  if (engine::CanvasGroup* group = alphaCanvas.Get()) group->alpha = value;
}

bool UEListContainer::IsVertical() const {
  engine::ScrollRect* sr = scrollRect_.Get();
  return sr && sr->vertical;
}

void UEListContainer::InitListData(engine::Node* prefab, int32_t count, int32_t perLine,
                                   float margin, engine::ScrollRect* scrollRect,
                                   OnUpdateItem onUpdateItemDelegate) {
  itemPrefab = engine::Ref<engine::Node>(prefab);
  if (prefab) {
    prefab->SetActive(false);
    // The template's sizeDelta sets the cell size; a template without a RectTransform leaves the
    // earlier size in place.
    if (engine::RectTransform* rt = engine::RectTransform::Of(prefab)) {
      cellwidth = rt->sizeDelta.x;
      cellheight = rt->sizeDelta.y;
    }
  }
  dataCount = std::max(0, count);
  countPerLine = perLine;
  fitParent = perLine == 0;
  bottomMargin = margin;
  if (scrollRect) {
    scrollRect_ = engine::Ref<engine::ScrollRect>(scrollRect);
    // Before the list wakes, waking subscribes.
    if (rectTransform) subscription.Bind(scrollRect, [this](engine::Vector2 v) { OnScrollChange(v); });
  }
  onUpdateItem = std::move(onUpdateItemDelegate);
  Build(false);
}

void UEListContainer::RefreshAll(int32_t count) {
  dataCount = std::max(0, count);
  Build(true);
}

void UEListContainer::RefreshAll() {
  if (!built) return;
  // A copy: the owner may rebuild the list from inside the callback.
  std::vector<engine::Ref<UEListComponent>> pool = items;
  for (auto& ref : pool) {
    UEListComponent* cell = UEListCells::LiveCell(ref, GetNode());
    if (cell && cell->Index() >= 0 && onUpdateItem) onUpdateItem(cell->Index(), cell);
  }
}

void UEListContainer::ClearAllChild() { UEListCells::ClearChildren(GetNode()); }

void UEListContainer::ClearList() {
  ClearAllChild();
  if (rectTransform) rectTransform->anchoredPosition = {0, 0};
  GetNode()->localPosition = {0, 0, 0};
}

// The old pool is dropped before the checks below, so a build that stops early leaves an empty
// list with an itemCount of 0, and scroll events then do nothing.
void UEListContainer::InitData(bool keepPostion) {
  pendingBuild = false;
  ClearAllChild();
  items.clear();
  itemCount = 0;
  built = true;
  engine::ScrollRect* sr = scrollRect_.Get();
  engine::RectTransform* srRect = sr ? engine::RectTransform::Of(sr->GetNode()) : nullptr;
  if (!sr || !srRect || !rectTransform) {
    base::Log::Warning("UEListContainer: no scroll view to build in");
    return;
  }
  scrollRectValue = srRect->rect();
  if (cellwidth <= 0.0f || cellheight <= 0.0f) {
    base::Log::Warning("UEListContainer: the cell template has no size; no cells made");
    return;
  }

  if (fitParent) {
    // A view 500 wide with cells of 120 fits floor(4.17) = 4 per line. A view narrower than one
    // cell gives 0, which makes no lines and no cells.
    int32_t fit = static_cast<int32_t>(std::floor(scrollRectValue.width / cellwidth));
    countPerLine = countPerLine > 0 ? std::min(countPerLine, fit) : fit;
  }
  const int32_t lines =
      countPerLine > 0
          ? static_cast<int32_t>(std::ceil(static_cast<float>(dataCount) / static_cast<float>(countPerLine)))
          : 0;

  const engine::Vector2 setSize = srRect->sizeDelta;
  if (sr->vertical) {
    float width = fitParent ? cellwidth * static_cast<float>(countPerLine) : rectTransform->sizeDelta.x;
    // The content is at least as tall as the view's sizeDelta, and the margin is added after that
    // minimum. Ten lines of 120 with a margin of 20 make 1220.
    float height = std::max(setSize.y, cellheight * static_cast<float>(lines)) + bottomMargin;
    rectTransform->anchorMin = rectTransform->anchorMax = rectTransform->pivot = {0.5f, 1.0f};
    rectTransform->sizeDelta = {width, height};
    // The extra line covers the case where the top line is partly scrolled out. A view of 500 with
    // cells of 120 needs ceil(4.17) + 1 = 6 lines, so 24 cells at 4 per line.
    itemCount = (std::abs(static_cast<int32_t>(std::ceil(scrollRectValue.height / cellheight))) + 1) *
                countPerLine;
    // Scrolling is on only when the lines need more than the view less its margin: with a view of
    // 500 and a margin of 20, 4 lines of 120 (480) leave it off and 5 turn it on.
    sr->SetEnabled(scrollRectValue.height - bottomMargin < cellheight * static_cast<float>(lines));
  } else {
    float width = std::max(setSize.x, cellwidth * static_cast<float>(lines));
    rectTransform->anchorMin = rectTransform->anchorMax = rectTransform->pivot = {0.0f, 0.5f};
    rectTransform->sizeDelta = {width, rectTransform->sizeDelta.y};
    itemCount = (std::abs(static_cast<int32_t>(std::ceil(scrollRectValue.width / cellwidth))) + 1) *
                countPerLine;
  }
  if (!keepPostion) rectTransform->anchoredPosition = {0, 0};

  engine::Node* prefab = itemPrefab.Get();
  for (int32_t i = 0; prefab && i < itemCount; ++i) {
    engine::Node* copy = UEListCells::PlaceCopy(*prefab, GetNode(), cellwidth, cellheight);
    copy->SetActive(true);
    auto* cell = copy->GetComponent<UEListComponent>();
    // Recycling tracks the entry in this component, so a template lacking one gets the plain base.
    if (!cell) cell = copy->AddComponent<UEListComponent>();
    items.emplace_back(cell);
  }
  UpdateItemPosition();
}

void UEListContainer::OnScrollChange(engine::Vector2) {
  if (!items.empty()) UpdateItemPosition();
}

// Places and binds the whole pool for the current scroll offset. Each cell keeps its distance from
// the first line, so crossing one line gives every cell in range a new entry, while movement
// within a line calls no callback for cells already shown.
void UEListContainer::UpdateItemPosition() {
  if (!rectTransform || countPerLine <= 0) return;
  const bool vertical = IsVertical();
  int32_t firstLine;
  if (vertical) {
    float offset = UEListCells::ClampLow(rectTransform->anchoredPosition.y, 0.0f,
                            rectTransform->sizeDelta.y - scrollRectValue.height);
    firstLine = static_cast<int32_t>(std::floor(offset / cellheight));
  } else {
    // A horizontal content moves to negative x as it scrolls; a positive x, pulled past the start,
    // counts as 0.
    float x = std::min(0.0f, rectTransform->anchoredPosition.x);
    firstLine = static_cast<int32_t>(std::floor(std::fabs(x) / cellwidth));
  }
  // A copy: the owner's callback may rebuild or clear the list.
  std::vector<engine::Ref<UEListComponent>> pool = items;
  for (int32_t i = 0; i < static_cast<int32_t>(pool.size()); ++i) {
    UEListComponent* cell = UEListCells::LiveCell(pool[static_cast<size_t>(i)], GetNode());
    if (!cell) continue;
    engine::Node* node = cell->GetNode();
    const int32_t dataIndex = firstLine * countPerLine + i;
    if (dataIndex < 0 || dataIndex >= dataCount) {
      node->SetActive(false);
      continue;
    }
    // A cell that was hidden is bound again even if its index is unchanged, because its entry may
    // have changed meanwhile.
    bool reshown = false;
    if (!node->activeSelf()) {
      node->SetActive(true);
      reshown = true;
    }
    const int32_t c = i % countPerLine;
    const int32_t r = i / countPerLine;
    engine::Vector2 pos =
        vertical ? engine::Vector2(cellwidth * static_cast<float>(c),
                                   -(cellheight * static_cast<float>(firstLine) +
                                     UEListCells::Whole(cellheight * static_cast<float>(r))))
                 : engine::Vector2(cellwidth * static_cast<float>(firstLine) +
                                       UEListCells::Whole(cellwidth * static_cast<float>(r)),
                                   -(cellheight * static_cast<float>(c)));
    if (engine::RectTransform* rt = cell->CachedRectTransform()) rt->anchoredPosition = pos;
    if (reshown || cell->Index() != dataIndex) {
      // Set before the callback, so the owner can already read the new index from the cell.
      cell->SetIndex(dataIndex);
      if (onUpdateItem) onUpdateItem(dataIndex, cell);
    }
  }
}

void UEListContainer::MoveToTop() {
  if (isActiveAndEnabled()) StartCoroutine(MoveToTopRoutine());
}

engine::Task UEListContainer::MoveToTopRoutine() {
  engine::ScrollRect* sr = scrollRect_.Get();
  if (!sr) co_return;
  float p = sr->verticalNormalizedPosition();
  while (p < 1.0f) {
    p = std::min(p + 0.05f, 1.0f);
    // Fetched again on each pass, since the scroll view may be gone after a frame's wait.
    if (engine::ScrollRect* s = scrollRect_.Get()) s->SetVerticalNormalizedPosition(p);
    co_await engine::NextFrame{};
  }
}

void UEListContainer::CenterItem(int32_t index) {
  if (!rectTransform) return;
  const engine::Vector2 content = rectTransform->sizeDelta;
  if (IsVertical()) {
    float y = UEListCells::ClampLow(cellheight * static_cast<float>(index) - scrollRectValue.height / 2 + cellheight / 2,
                       0.0f, content.y - scrollRectValue.height);
    rectTransform->anchoredPosition = {0, y};
  } else {
    float x = UEListCells::ClampLow(cellwidth * static_cast<float>(index) - scrollRectValue.width / 2 + cellwidth / 2,
                       0.0f, content.x - scrollRectValue.width);
    rectTransform->anchoredPosition = {-x, 0};
  }
  // Places the cells for the new position at once, without relying on a scroll event.
  UpdateItemPosition();
}
