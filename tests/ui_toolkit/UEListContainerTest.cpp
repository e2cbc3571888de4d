#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/UEListComponent.h"
#include "ui_toolkit/UEListContainer.h"

using engine::Vector2;

namespace {
struct ListFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine::Node* canvas = nullptr;
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Node* cell = nullptr;
  UEListContainer* list = nullptr;
  std::vector<std::pair<int, UEListComponent*>> calls;

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
    cell = engine::UiBuilder::CreateRect(canvas, "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100});
    cell->AddComponent<UEListComponent>();
  }
  void Make(Vector2 view, bool vertical = true) {
    scroll = engine::UiBuilder::CreateScrollView(canvas, "List", view, vertical);
    scroll->inertia = false;
    content = scroll->content.Get();
    list = content->GetNode()->AddComponent<UEListContainer>();
  }
  void Init(int count, int perLine, float margin = 20) {
    list->InitListData(cell, count, perLine, margin, scroll,
                       [this](int i, UEListComponent* c) { calls.emplace_back(i, c); });
    host.Step(0.016);  // the scroll view takes its first position
  }
  int Shown() const {
    int n = 0;
    for (auto& c : list->Items()) n += c && c->GetNode()->activeSelf();
    return n;
  }
  UEListComponent* Slot(size_t i) const { return list->Items()[i].Get(); }
  float SlotY(size_t i) const { return Slot(i)->CachedRectTransform()->anchoredPosition.y; }
  void ScrollTo(float y) {
    content->anchoredPosition = {0, y};
    host.Step(0.016);
  }
};
}  // namespace

TEST_F(ListFixture, BuildSizesContentAndPoolForTheView) {
  struct Case {
    int count, perLine;
    Vector2 view;
    float contentHeight;
    int perLineAfter, pool, shown;
    bool scrolls;
  } cases[] = {
      {0, 1, {300, 500}, 520, 1, 6, 0, false},   // empty: the view's height plus the margin
      {3, 1, {300, 500}, 520, 1, 6, 3, false},   // 500 - 20 is not below 300
      {30, 1, {300, 530}, 3020, 1, 7, 7, true},  // ceil(5.3) + 1 lines
      {10, 0, {1000, 500}, 520, 3, 18, 10, false},  // fit mode: 3 of 300 across 1000; 4 lines
      {10, 0, {250, 500}, 520, 0, 0, 0, false},  // narrower than one cell: no cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    calls.clear();
    Make(c.view);
    Init(c.count, c.perLine);
    EXPECT_FLOAT_EQ(content->sizeDelta.y, c.contentHeight);
    EXPECT_EQ(list->CountPerLine(), c.perLineAfter);
    EXPECT_EQ(list->ItemCount(), c.pool);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(static_cast<int>(calls.size()), c.shown);  // every shown cell filled once
    EXPECT_EQ(scroll->enabled(), c.scrolls);
    EXPECT_EQ(content->pivot, Vector2(0.5f, 1.0f));
  }
}

TEST_F(ListFixture, ScrollingRebindsWholeLinesOnlyWhenALineIsCrossed) {
  Make({300, 500});
  Init(30, 1);
  ScrollTo(250);  // first line 2
  EXPECT_EQ(Slot(0)->Index(), 2);
  EXPECT_FLOAT_EQ(SlotY(0), -200);
  EXPECT_EQ(Slot(1)->Index(), 3);
  EXPECT_FLOAT_EQ(SlotY(1), -300);
  calls.clear();
  ScrollTo(290);  // same line
  EXPECT_TRUE(calls.empty());
  ScrollTo(310);  // line 3: every shown cell re-bound
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.front(), std::make_pair(3, Slot(0)));

  // At the bottom the last slot would be past the data: hidden, and it keeps its index.
  ScrollTo(2400);  // line 24: entries 24..29
  EXPECT_EQ(Slot(5)->Index(), 29);
  ScrollTo(3020 - 500);  // line 25: entries 25..29, slot 5 would be entry 30
  EXPECT_EQ(Slot(4)->Index(), 29);
  EXPECT_FALSE(Slot(5)->GetNode()->activeSelf());
  EXPECT_EQ(Slot(5)->Index(), 29);
  calls.clear();
  ScrollTo(2400);  // slot 5 back in view with the same entry: filled again
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.back(), std::make_pair(29, Slot(5)));
}

TEST_F(ListFixture, RefreshCenterAndMoveToTop) {
  Make({300, 500});
  Init(30, 1, 0);
  list->CenterItem(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
  EXPECT_EQ(Slot(0)->Index(), 8);
  list->CenterItem(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  list->CenterItem(29);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3000 - 500);

  // A data change: a larger count rebuilds every cell and keeps the position.
  UEListComponent* before = Slot(0);
  calls.clear();
  list->RefreshAll(40);
  host.Step(0.016);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 2500);
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 4000);
  EXPECT_NE(Slot(0), before);
  EXPECT_EQ(Slot(0)->Index(), 25);
  EXPECT_EQ(calls.size(), 6u);
  calls.clear();
  list->RefreshAll();  // the shown entries redrawn in place
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[5].first, 30);

  scroll->SetVerticalNormalizedPosition(0);
  int frames = 0;
  list->MoveToTop();
  while (scroll->verticalNormalizedPosition() < 0.999f && frames < 100) {
    host.Step(0.016);
    ++frames;
  }
  EXPECT_EQ(frames, 19);  // 20 writes, the first at once
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

  list->ClearList();
  EXPECT_EQ(content->GetNode()->ChildCount(), 0u);
  calls.clear();
  list->RefreshAll();  // cleared cells are skipped, before and after they are destroyed
  host.Step(0.016);
  list->RefreshAll();
  EXPECT_TRUE(calls.empty());
}

TEST_F(ListFixture, HorizontalListPlacesColumns) {
  Make({500, 300}, false);
  Init(10, 2);
  EXPECT_FLOAT_EQ(content->sizeDelta.x, 1500);  // 5 columns of 300
  EXPECT_EQ(list->ItemCount(), 6);               // (ceil(500 / 300) + 1) x 2
  ScrollTo(0);
  content->anchoredPosition = {-650, 0};
  host.Step(0.016);
  EXPECT_EQ(Slot(0)->Index(), 4);  // first column 2
  EXPECT_EQ(Slot(0)->CachedRectTransform()->anchoredPosition, Vector2(600, 0));
  EXPECT_EQ(Slot(1)->CachedRectTransform()->anchoredPosition, Vector2(600, -100));
  EXPECT_EQ(Slot(2)->CachedRectTransform()->anchoredPosition, Vector2(900, 0));
}

TEST_F(ListFixture, BoundOnAHiddenPageItBuildsWhenShownAndListensOnceForItsLifetime) {
  engine::Node* page = engine::UiBuilder::CreateRect(canvas, "Page", {0, 0}, {1, 1}, {}, {});
  page->SetActive(false);
  scroll = engine::UiBuilder::CreateScrollView(page, "List", {300, 500}, true);
  scroll->inertia = false;
  content = scroll->content.Get();
  list = content->GetNode()->AddComponent<UEListContainer>();
  const size_t before = scroll->onValueChanged.Count();
  list->InitListData(cell, 30, 1, 20, scroll, [this](int i, UEListComponent* c) { calls.emplace_back(i, c); });
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_TRUE(calls.empty());

  page->SetActive(true);
  EXPECT_EQ(list->ItemCount(), 6);
  EXPECT_EQ(calls.size(), 6u);
  EXPECT_EQ(scroll->onValueChanged.Count(), before + 1);
  host.Step(0.016);
  calls.clear();
  ScrollTo(310);  // one line crossed: each shown cell re-bound once
  EXPECT_EQ(calls.size(), 6u);

  engine.Destroy(content->GetNode());
  host.Step(0.016);
  EXPECT_EQ(scroll->onValueChanged.Count(), before);

  // A list bound and dropped without its page ever being shown leaves no listener behind.
  engine::Node* hidden = engine::UiBuilder::CreateRect(canvas, "Hidden", {0, 0}, {1, 1}, {}, {});
  hidden->SetActive(false);
  engine::ScrollRect* other = engine::UiBuilder::CreateScrollView(hidden, "List", {300, 500}, true);
  auto* never = other->content->GetNode()->AddComponent<UEListContainer>();
  never->InitListData(cell, 30, 1, 20, other, [](int, UEListComponent*) {});
  engine.Destroy(never->GetNode());
  host.Step(0.016);
  EXPECT_EQ(other->onValueChanged.Count(), 0u);
}
