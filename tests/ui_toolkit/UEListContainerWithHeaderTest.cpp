/*
 * Tests a scrolling list whose entries are split into groups, with a header leading each group.
 * Make builds the scene, the templates and the list; Init binds group sizes and callbacks; tests
 * then scroll by writing the content's position and stepping a frame. The callbacks record group,
 * index within the group and pooled cell, which are compared with the layout worked out by hand.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/UEListComponent.h"
#include "ui_toolkit/UEListContainerWithHeader.h"

using engine::Vector2;

namespace {
struct HeaderListFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  UEListContainerWithHeader* list = nullptr;
  std::vector<std::tuple<int, int, UEListComponent*>> calls;
  std::vector<int> headers;

  engine::Node* page = nullptr;

  // Also starts the host, so it has to run once, before Init. A hidden page is switched off before
  // the list is added to it, so the list begins its life inactive.
  void Make(bool vertical = true, int perLine = 1, bool hiddenPage = false) {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    engine::Node* canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
    engine::Node* cell = engine::UiBuilder::CreateRect(canvas, "Cell");
    cell->AddComponent<UEListComponent>();
    engine::Node* header = engine::UiBuilder::CreateRect(canvas, "Header");
    page = engine::UiBuilder::CreateRect(canvas, "Page", {0, 0}, {1, 1}, {}, {});
    page->SetActive(!hiddenPage);
    scroll = engine::UiBuilder::CreateScrollView(page, "List", {400, 500}, vertical);
    scroll->inertia = false;
    content = scroll->content.Get();
    list = content->GetNode()->AddComponent<UEListContainerWithHeader>();
    list->itemPrefab = engine::Ref<engine::Node>(cell);
    list->groupPrefab = engine::Ref<engine::Node>(header);
    list->cellwidth = 100;
    list->cellheight = 100;
    list->groupWidth = 50;
    list->groupHeight = 50;
    list->countPerLine = perLine;
  }
  void Init(std::vector<int> groups) {
    list->InitListData(
        groups, [this](int g, int i, UEListComponent* c) { calls.emplace_back(g, i, c); },
        [this](int g, engine::Node*) { headers.push_back(g); });
    host.Step(0.016);
  }
  Vector2 Pos(const engine::Node* n) const { return engine::RectTransform::Of(n)->anchoredPosition; }
  UEListComponent* Slot(size_t i) const { return list->Items()[i].Get(); }
};
}  // namespace

TEST_F(HeaderListFixture, HeadersLeadTheirGroupsAndScrollingRebinds) {
  Make();
  Init({2, 8});
  EXPECT_EQ(headers, (std::vector<int>{0, 1}));
  EXPECT_EQ(Pos(list->Groups()[0].Get()), Vector2(0, 0));
  // Group 0 takes its 50 header and two 100 cells, so header 1 starts at 250; y runs downward as
  // negative values.
  EXPECT_EQ(Pos(list->Groups()[1].Get()), Vector2(0, -250));
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 1100);  // 2 x 50 + 10 x 100
  // Five lines of 100 fill the 500 view, and one more covers the line that is partly scrolled in.
  EXPECT_EQ(list->ItemCount(), 6);
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[2], std::make_tuple(1, 0, Slot(2)));
  EXPECT_EQ(Pos(Slot(2)->GetNode()), Vector2(0, -300));  // just below header 1
  EXPECT_EQ(Pos(Slot(1)->GetNode()), Vector2(0, -150));

  calls.clear();
  content->anchoredPosition = {0, 100};  // header 0 passed: still the first line
  host.Step(0.016);
  EXPECT_TRUE(calls.empty());

  content->anchoredPosition = {0, 400};  // both headers passed: first line 3
  host.Step(0.016);
  EXPECT_EQ(Slot(0)->Index(), 3);
  EXPECT_EQ(Slot(0)->Group(), 1);
  EXPECT_EQ(Pos(Slot(0)->GetNode()), Vector2(0, -400));
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.front(), std::make_tuple(1, 1, Slot(0)));

  calls.clear();
  list->RefreshAll();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls.back(), std::make_tuple(1, 6, Slot(5)));
}

TEST_F(HeaderListFixture, GroupsRoundUpToWholeLinesAndEmptyListsShowNothing) {
  Make(true, 2);
  Init({3, 2});
  EXPECT_EQ(list->GroupCounts(), (std::vector<int>{4, 2}));
  EXPECT_EQ(list->Count(), 6);
  // Flat index 3 is group 0's filler slot; 4 is group 1's first entry.
  ASSERT_EQ(calls.size(), 6u);
  // The callback also runs for the filler, with index 3 in a group of 3 entries, so a handler must
  // cope with an index past its data.
  EXPECT_EQ(calls[3], std::make_tuple(0, 3, Slot(3)));
  EXPECT_EQ(calls[4], std::make_tuple(1, 0, Slot(4)));
  EXPECT_EQ(Pos(Slot(4)->GetNode()), Vector2(0, -300));

  calls.clear();
  headers.clear();
  list->InitListData({}, [this](int g, int i, UEListComponent* c) { calls.emplace_back(g, i, c); },
                     [this](int g, engine::Node*) { headers.push_back(g); });
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(list->Groups().empty());
  EXPECT_TRUE(headers.empty());
  EXPECT_TRUE(calls.empty());
  // The pooled cells outlive the empty binding and are merely hidden.
  for (auto& c : list->Items()) EXPECT_FALSE(c->GetNode()->activeSelf());
}

TEST_F(HeaderListFixture, HorizontalListsMirrorTheVerticalLayout) {
  Make(false);
  Init({2, 3});
  // The same sums along x, but positive: 50 + 2 x 100 = 250, and the first cell after that header
  // at 300.
  EXPECT_EQ(Pos(list->Groups()[1].Get()), Vector2(250, 0));
  EXPECT_EQ(Pos(Slot(2)->GetNode()), Vector2(300, 0));
  EXPECT_EQ(calls[2], std::make_tuple(1, 0, Slot(2)));
}

TEST_F(HeaderListFixture, BoundOnAHiddenPageItBuildsWhenShown) {
  Make(true, 1, true);
  Init({2, 8});
  EXPECT_EQ(list->ItemCount(), 0);
  EXPECT_TRUE(headers.empty());
  page->SetActive(true);
  EXPECT_EQ(list->ItemCount(), 6);
  EXPECT_EQ(headers, (std::vector<int>{0, 1}));
  EXPECT_EQ(scroll->onValueChanged.Count(), 1u);
  engine.Destroy(content->GetNode());
  // After this frame the list's listener is gone from the scroll view, which outlives the
  // destroyed content.
  host.Step(0.016);
  EXPECT_EQ(scroll->onValueChanged.Count(), 0u);
}
