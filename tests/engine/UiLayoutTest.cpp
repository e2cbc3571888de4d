/*
 * Checks where UI rects end up, from plain anchor arithmetic to a running frame. Tests that need a
 * scene build a small canvas in their own HeadlessHost, so nothing carries over from one test to
 * the next. Layout is reached in two ways: a forced rebuild settles a subtree at once, while
 * host.Step runs the frame's own layout pass. Expected numbers are worked out by hand from
 * anchors, padding, spacing and cell sizes. In layout space y grows upward, so places below the
 * top edge are negative.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ContentSizeFitter.h"
#include "engine/GridLayoutGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutRebuilder.h"
#include "engine/RectMath.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/UiSystem.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {
namespace {

// Compares the four fields apart, so a failure names the one that is off; the tolerance absorbs
// float rounding.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01f);
  EXPECT_NEAR(r.y, y, 0.01f);
  EXPECT_NEAR(r.width, w, 0.01f);
  EXPECT_NEAR(r.height, h, 0.01f);
}

TEST(UiLayoutTest, AnchorMathTable) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Vector2 wantPivotPos, wantSize;
  };
  // Parent 200 x 100, its rect relative to its centre pivot: (-100, -50, 200, 100).
  const Rect parent{-100, -50, 200, 100};
  // The wanted pivot is the anchor point in the parent plus pos. For the top-left case x is -100 +
  // 0 * 200 + 10 = -90 and y is -50 + 1 * 100 - 5 = 45. Where the anchors are apart, the pivot
  // picks the point between them and sizeDelta is added to the span they cover: the inset case
  // gives 200 - 20 = 180 by 100 - 10 = 90.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {0, 0}, {40, 20}},
      {{0, 1}, {0, 1}, {0, 1}, {10, -5}, {40, 20}, {-90, 45}, {40, 20}},        // top-left
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {0, 0}, {180, 90}},    // stretch, inset
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {0, -42}, {200, 30}},        // bottom bar
      {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-4, 0}, {50, 50}, {96, 0}, {50, 50}},  // right edge
  };
  for (const Case& c : cases) {
    Vector2 size = RectMath::Size(parent.size(), c.anchorMin, c.anchorMax, c.sizeDelta);
    Vector2 p = RectMath::PivotInParent(parent, c.anchorMin, c.anchorMax, c.pivot, c.pos);
    EXPECT_NEAR(size.x, c.wantSize.x, 1e-4f);
    EXPECT_NEAR(size.y, c.wantSize.y, 1e-4f);
    EXPECT_NEAR(p.x, c.wantPivotPos.x, 1e-4f);
    EXPECT_NEAR(p.y, c.wantPivotPos.y, 1e-4f);
    // Offsets round trip.
    RectEdges e = RectMath::Offsets(c.pos, c.sizeDelta, c.pivot);
    Vector2 pos, delta;
    // Turning pos and sizeDelta into edge offsets and back must lose nothing; the position is
    // compared on x and the size on y.
    RectMath::FromOffsets(e, c.pivot, pos, delta);
    EXPECT_NEAR(pos.x, c.pos.x, 1e-4f);
    EXPECT_NEAR(delta.y, c.sizeDelta.y, 1e-4f);
  }
  // The safe area of a 1080 x 2340 screen with 80 px bars at top and bottom.
  Vector2 mn, mx;
  // The lower anchor is 80 / 2340 = 0.034188 and the upper one (80 + 2180) / 2340 = 0.965812. The
  // area spans the full width, so the x anchors must be exactly 0 and 1.
  RectMath::AnchorsForArea({0, 80, 1080, 2180}, {1080, 2340}, mn, mx);
  EXPECT_NEAR(mn.y, 0.034188f, 1e-5f);
  EXPECT_NEAR(mx.y, 0.965812f, 1e-5f);
  EXPECT_EQ(mn.x, 0.0f);
  EXPECT_EQ(mx.x, 1.0f);
}

TEST(UiLayoutTest, CanvasScalesThePortraitReferenceToTheScreen) {
  HeadlessHost host;
  host.GetUi().GetScreen().SetSize(1080, 2340);
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  Node* top = UiBuilder::CreateRect(canvas, "Top", {0, 1}, {1, 1}, {0, 0}, {0, 100}, {0.5f, 1});
  // 1080 / 720 = 1.5: the canvas is 720 x 1560 units; the bar is 150 px high at the top.
  Rect r = RectTransform::Of(top)->ScreenRect();
  ExpectRect(r, 0, 0, 1080, 150);
  // Scaling works about the pivot, here the middle of the top edge: the width halves to 540, which
  // leaves (1080 - 540) / 2 = 270 on each side, while the top stays at 0.
  top->localScale = {0.5f, 0.5f, 1};
  ExpectRect(RectTransform::Of(top)->ScreenRect(), 270, 0, 540, 75);
}

TEST(UiLayoutTest, NestedFittersSettleInOneRebuild) {
  HeadlessHost host;
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  Node* list = UiBuilder::CreateRect(canvas, "List", {0.5f, 1}, {0.5f, 1}, {}, {300, 0}, {0.5f, 1});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->padding = {10, 10, 20, 20};
  v->spacing = 5;
  v->childControlWidth = v->childControlHeight = true;
  v->childForceExpandWidth = true;
  // Fits the height alone; the width stays the 300 given above, which leaves 300 - 10 - 10 = 280
  // for the rows.
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) {
    Node* row = UiBuilder::CreateRect(list, "Row" + std::to_string(i));
    auto* le = row->AddComponent<LayoutElement>();
    le->preferredHeight = 40.0f + 10.0f * i;
  }
  // A hidden row takes no room.
  UiBuilder::CreateRect(list, "Hidden")->SetActive(false);
  // A row whose height comes from its own wrapped label (an inner fitter).
  Node* inner = UiBuilder::CreateRect(list, "Inner");
  // This row's height depends on how the label wraps, and that depends on the width the outer list
  // hands down, so widths have to be settled before heights are added up.
  auto* iv = inner->AddComponent<VerticalLayoutGroup>();
  iv->childControlWidth = iv->childControlHeight = true;
  iv->childForceExpandWidth = true;
  Node* label = UiBuilder::CreateRect(inner, "Label");
  auto* t = label->AddComponent<Text>();
  t->text = "one two three four five six seven eight nine ten eleven twelve";
  t->fontSize = 24;

  // One call on the outer list must be enough: no frame is stepped before the checks.
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(list));
  auto* lrt = RectTransform::Of(list);
  float innerH = RectTransform::Of(inner)->rect().height;
  EXPECT_GT(innerH, 50.0f) << "the label wraps at 280 wide into more than one line";
  // Four rows show, so there are three gaps; the hidden row adds neither height nor spacing. All
  // but innerH comes to 205.
  EXPECT_NEAR(lrt->rect().height, 20 + 40 + 5 + 50 + 5 + 60 + 5 + innerH + 20, 0.01f);
  Rect row1 = RectTransform::Of(list->Find("Row1"))->rect();
  EXPECT_NEAR(row1.width, 280.0f, 0.01f);
  auto* r1 = RectTransform::Of(list->Find("Row1"));
  EXPECT_NEAR(r1->anchoredPosition.y, -(20 + 40 + 5 + 25), 0.01f);  // its centre, from the top
}

// The frame's layout pass lays a list out again only when something it reads changed, and then
// gives what a full layout gives: no stale size, no stale place.
TEST(UiLayoutTest, TheFrameLaysOutOnlyWhatChanged) {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  const LayoutRebuilder& layout = UiSystem::Of(&engine)->Layout();
  Node* canvas = UiBuilder::CreateCanvas(engine, "C");
  Node* panel = UiBuilder::CreateRect(canvas, "Panel", {0.5f, 1}, {0.5f, 1}, {}, {300, 600}, {0.5f, 1});
  Node* list = UiBuilder::CreateRect(panel, "List");
  // The list takes its width from the panel, which is how the narrower panel below reaches the
  // rows.
  RectTransform::Of(list)->Stretch();
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->childControlWidth = v->childControlHeight = true;
  v->childForceExpandWidth = true;
  Text* first = nullptr;
  Text* aside = nullptr;
  for (int i = 0; i < 3; ++i) {
    Text* label = UiBuilder::CreateText(list, "Row" + std::to_string(i), "short", 24);
    label->bestFit = false;
    if (i == 0) first = label;
    // A label inside a row is not measured by the list.
    if (i == 1) aside = UiBuilder::CreateText(label->GetNode(), "Aside", "aside", 20);
  }
  auto rowRect = [&](int i) { return RectTransform::Of(list->Find("Row" + std::to_string(i))); };
  auto step = [&] { host.Step(1.0 / 60.0); };
  // Three frames let earlier changes run out, so the count returned is a steady baseline.
  auto settledCount = [&] {
    for (int i = 0; i < 3; ++i) step();
    return layout.RebuildCount();
  };
  const uint64_t idle = settledCount();
  step();
  EXPECT_EQ(layout.RebuildCount(), idle) << "nothing changed";
  // Taken while the rows still hold their short strings; row 2 keeps this height to the end.
  const float oneLine = rowRect(0)->rect().height;

  struct Case {
    const char* what;
    std::function<void()> change;
    bool relaid;
  };
  // The changes add up and are not undone, so their order matters: at the end row 0 holds the long
  // string, row 1 is hidden and the panel is 200 wide.
  const Case cases[] = {
      {"the same string again", [&] { first->text = std::string("short"); }, false},
      {"a label the list does not read", [&] { aside->text = "a much longer aside"; }, false},
      {"a node moved outside the list", [&] { RectTransform::Of(panel)->anchoredPosition.x = 40; }, false},
      {"a longer string", [&] { first->text = "one two three four five six seven eight nine ten"; }, true},
      {"a row moved by hand", [&] { rowRect(2)->anchoredPosition.y = 999; }, true},
      {"a narrower panel", [&] { RectTransform::Of(panel)->sizeDelta.x = 200; }, true},
      {"a row hidden", [&] { rowRect(1)->GetNode()->SetActive(false); }, true},
  };
  for (const Case& c : cases) {
    // Settling first keeps work left by the previous case out of this one's count. The check below
    // asks whether a rebuild ran, not how many did.
    const uint64_t before = settledCount();
    c.change();
    step();
    EXPECT_EQ(layout.RebuildCount() > before, c.relaid) << c.what;
  }
  // What the passes left is what a full layout gives.
  EXPECT_GT(rowRect(0)->rect().height, oneLine) << "the longer string wraps";
  EXPECT_NEAR(rowRect(0)->rect().width, 200.0f, 0.01f);
  // With row 1 hidden, row 2 sits right under row 0, so its centre lies row 0's height plus half
  // its own below the top. The 999 set by hand must be gone.
  EXPECT_NEAR(rowRect(2)->anchoredPosition.y, -(rowRect(0)->rect().height + oneLine * 0.5f), 0.01f);
  std::vector<Vector2> positions, sizes;
  for (int i = 0; i < 3; ++i) positions.push_back(rowRect(i)->anchoredPosition), sizes.push_back(rowRect(i)->sizeDelta);
  // The places and sizes left by the frames were saved above; a full rebuild must reproduce them,
  // the hidden row's included, so they are compared for equality and not within a tolerance.
  LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(list));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rowRect(i)->anchoredPosition, positions[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(rowRect(i)->sizeDelta, sizes[static_cast<size_t>(i)]) << i;
  }
}

TEST(UiLayoutTest, GridFillsRowsFromTheUpperLeft) {
  HeadlessHost host;
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  Node* grid = UiBuilder::CreateRect(canvas, "Grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {330, 0});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 7; ++i) UiBuilder::CreateRect(grid, "Cell" + std::to_string(i));
  host.Step(0.016);  // the frame's layout phase
  // Three cells need 3 * 100 + 2 * 10 = 320 of the 330 available, and a fourth would need 430.
  // Seven cells thus fill three rows, the last holding one.
  EXPECT_EQ(g->ColumnCount(), 3);
  EXPECT_NEAR(RectTransform::Of(grid)->rect().height, 3 * 50 + 2 * 10, 0.01f);
  auto* c4 = RectTransform::Of(grid->Find("Cell4"));
  // Cell4 is the second cell of the second row: its left edge is at 100 + 10 = 110 and its top at
  // 50 + 10 = 60, with half a cell added to reach the centre.
  EXPECT_NEAR(c4->anchoredPosition.x, 110 + 50, 0.01f);
  EXPECT_NEAR(c4->anchoredPosition.y, -(60 + 25), 0.01f);
}

TEST(UiLayoutTest, SafeAreaChangeIsRaisedOnceInTheNextFrame) {
  HeadlessHost host;
  Screen& s = host.GetUi().GetScreen();
  std::vector<Rect> seen;
  s.onSafeAreaChanged.Add([&](Rect r) { seen.push_back(r); });
  s.SetSafeArea({0, 40, 720, 1200});
  EXPECT_TRUE(seen.empty());
  // Setting the area calls no listener by itself; the first frame raises the event and the second
  // must not repeat it.
  host.Step(0.016);
  host.Step(0.016);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Rect(0, 40, 720, 1200));
}

}  // namespace
}  // namespace engine
