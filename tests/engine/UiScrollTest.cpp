/*
 * Drives a scroll view through its normalised position, its change event and pointer drags, and
 * reads the result from the content's anchored position. That position is 0 at the top and grows
 * as the content moves up. Events and inertia advance in host.Step, so the tests step frames
 * between an action and its effect.
 */
#include <gtest/gtest.h>

#include "engine/HeadlessHost.h"
#include "engine/ScrollRect.h"
#include "engine/UiBuilder.h"

namespace engine {
namespace {

// Built afresh for each test: a view 500 high over content 1500 high, so the content can travel
// 1000.
struct ScrollFixture : ::testing::Test {
  HeadlessHost host;
  ScrollRect* sr = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vector2> changes;

  void SetUp() override {
    Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
    sr = UiBuilder::CreateScrollView(canvas, "List", {400, 500});
    content = sr->content.Get();
    content->sizeDelta.y = 1500;  // 1000 hidden
    sr->onValueChanged.Add([this](Vector2 v) { changes.push_back(v); });
    host.Step(0.016);
  }
};

TEST_F(ScrollFixture, NormalisedPositionRunsFromBottomZeroToTopOne) {
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1.0f, 1e-4f);  // content at the top
  struct Case {
    float set;
    float contentY;
  };
  // The content's y is (1 - set) * 1000, so 0.25 gives 750.
  for (const Case& c : {Case{0.0f, 1000.0f}, Case{0.25f, 750.0f}, Case{1.0f, 0.0f}}) {
    sr->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(content->anchoredPosition.y, c.contentY, 0.01f);
    EXPECT_NEAR(sr->verticalNormalizedPosition(), c.set, 1e-4f);
  }
  // Content no larger than the view cannot move.
  content->sizeDelta.y = 300;
  // At 300 the content is shorter than the view: the position reads 0 and setting it must move
  // nothing.
  content->anchoredPosition.y = 0;
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 0.0f, 1e-4f);
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollFixture, ValueChangedFollowsProgrammaticMovesOnce) {
  // The listener was added before the set-up frame, so whatever that frame raised is dropped
  // first.
  changes.clear();
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_TRUE(changes.empty());  // raised in the frame
  host.Step(0.016);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].y, 0.5f, 1e-4f);
  host.Step(0.016);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollFixture, DragIsClampedAndInertiaGlidesAndStops) {
  // Dragging down at the top does not pull the content past its edge.
  ASSERT_TRUE(host.GetUi().DragPath("C/List", {0, 200}).ok);
  EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
  // A quick upward flick across frames: the content keeps gliding after the release.
  auto& ui = host.GetUi();
  Vector2 c = RectTransform::Of(sr->GetNode())->ScreenCenter();
  ui.PointerDown(c);
  // Stepping a frame after each move spreads the flick over time, 40 per 0.016 s, which gives the
  // view a speed to carry on with.
  for (int i = 1; i <= 4; ++i) {
    ui.PointerMove(c + Vector2{0, -40.0f * i});
    host.Step(0.016);
  }
  ui.PointerUp(c + Vector2{0, -160});
  // Read before the next frame, so it holds the drag alone, 4 * 40 = 160, with no glide in it.
  float released = content->anchoredPosition.y;
  EXPECT_NEAR(released, 160.0f, 0.01f);
  host.Step(0.016);
  EXPECT_GT(content->anchoredPosition.y, released);
  host.RunSeconds(5.0);
  // Five seconds are enough for the glide to end: the velocity must be exactly zero, not just
  // small, and the content within its 1000 of travel.
  EXPECT_EQ(sr->velocity, Vector2::Zero());
  EXPECT_LE(content->anchoredPosition.y, 1000.0f + 0.01f);
  float rest = content->anchoredPosition.y;
  host.Step(0.016);
  EXPECT_EQ(content->anchoredPosition.y, rest);
}

}  // namespace
}  // namespace engine
