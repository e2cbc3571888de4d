/*
 * Drives UEButton and UEContinuativeButton through a headless host, with pointer input sent to the
 * UI system and time advanced frame by frame. The fixture puts a 200 by 80 button in the middle of
 * a canvas; Make adds the component under test and records its clicks. Tests then press, move, run
 * time and release, and compare scale, tint and click times. Make has to come before input, since
 * it attaches the listener and gives the component its first frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/UEButton.h"
#include "ui_toolkit/UEContinuativeButton.h"

using engine::Vector2;
using engine::Vector3;

namespace {
struct ButtonFixture : ::testing::Test {
  engine::HeadlessHost host;
  // References into host, so host has to stay declared above them: members are initialised in
  // declaration order.
  engine::Engine& engine = host.GetEngine();
  engine::UiSystem& ui = host.GetUi();
  engine::Node* canvas = nullptr;
  engine::Node* node = nullptr;
  int clicks = 0;
  std::vector<double> clickTimes;

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
    node = engine::UiBuilder::CreateRect(canvas, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80});
    node->AddComponent<engine::Image>();
  }
  template <class T>
  T* Make() {
    T* b = node->AddComponent<T>();
    b->onClick.Add([this] {
      ++clicks;
      clickTimes.push_back(host.RealTime());
    });
    host.Step(0.1);  // started
    return b;
  }
  Vector2 Center() const { return engine::RectTransform::Of(node)->ScreenCenter(); }
  void Down() { ui.PointerDown(Center()); }
  void Up() { ui.PointerUp(Center()); }
  // Advances about `seconds` in frames of `step`. The 1e-9 margin keeps rounding in the running
  // sum from adding a frame: 0.15 s at 0.01 gives 15 steps, not 16.
  void Run(double seconds, double step = 0.01) {
    for (double t = 0; t < seconds - 1e-9; t += step) host.Step(step);
  }
};

void ExpectScale(const engine::Node* n, float x, float y) {
  EXPECT_NEAR(n->localScale.x, x, 1e-5f);
  EXPECT_NEAR(n->localScale.y, y, 1e-5f);
  EXPECT_FLOAT_EQ(n->localScale.z, 1.0f);
}
}  // namespace

TEST(UEButtonRounding, ScalesShowToTheHundredthHalvesToEven) {
  // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 goes to the even 12 and 37.5
  // to the even 38.
  struct Case {
    float in, out;
  } cases[] = {{1.2481f, 1.25f}, {0.904f, 0.9f}, {0.125f, 0.12f}, {0.375f, 0.38f}, {1.0f, 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(UEButton::RoundToHundredth(c.in), c.out) << c.in;
}

TEST_F(ButtonFixture, JellyPressesThenWobblesBackToExactlyOne) {
  auto* button = Make<UEButton>();
  button->SetReactionType(UEReactionType::Jelly);
  // The depth of 5 is there to be overwritten: ExpectScale wants z at 1, so the reaction has to
  // set the whole scale.
  node->localScale = {1, 1, 5};
  Down();
  Run(0.15);
  ExpectScale(node, 1.25f, 0.9f);  // 1.248 and 0.904 as shown
  Up();
  // The click is raised inside the release itself, before another frame runs, and the wobble that
  // follows adds none.
  EXPECT_EQ(clicks, 1);
  Run(0.12);  // the first step's 0.1 s animation is over: it rests until 0.15 s
  ExpectScale(node, 0.92f, 1.12f);
  Run(1.0);
  ExpectScale(node, 1.0f, 1.0f);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, PressThatLeavesIsCancelled) {
  auto* button = Make<UEButton>();
  button->SetReactionType(UEReactionType::Punch);
  Down();
  Run(0.15);
  ExpectScale(node, 1.1f, 1.1f);
  ui.PointerMove({5.0f, 5.0f});  // off the button
  Run(0.2);
  ExpectScale(node, 1.0f, 1.0f);
  ui.PointerMove(Center());
  Up();
  EXPECT_EQ(clicks, 0);
  // A later touch that starts elsewhere and passes over the button shows the hover tint, not the
  // pressed one: the cancelled press has ended.
  ui.PointerDown({5.0f, 5.0f});
  ui.PointerMove(Center());
  host.Step(0.016);
  EXPECT_EQ(button->CurrentState(), engine::Selectable::SelectionState::Highlighted);
  EXPECT_EQ(node->GetComponent<engine::Image>()->tint, button->colors.highlightedColor);
  ui.PointerUp({5.0f, 5.0f});
  EXPECT_EQ(clicks, 0);
  // The next press starts clean.
  Down();
  Up();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, WithoutAReactionItIsTheStandardButton) {
  Make<UEButton>();
  Down();
  Run(0.2);
  ExpectScale(node, 1.0f, 1.0f);
  Up();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, HoldToRepeatSpeedsUpAndFiresOnceMoreOnRelease) {
  auto* button = Make<UEButton>();
  button->SetReactionType(UEReactionType::Punch);
  button->SetUseContinueClick(true);
  Down();
  Up();
  EXPECT_EQ(clicks, 1);  // a short tap: once

  clicks = 0;
  clickTimes.clear();
  double pressed = host.RealTime();
  Down();
  Run(1.0);
  ASSERT_GE(clickTimes.size(), 4u);
  // Each wait is counted down in whole frames and the frame that fires is one more.
  EXPECT_NEAR(clickTimes[0] - pressed, 0.5, 0.025);
  EXPECT_NEAR(clickTimes[1] - clickTimes[0], 0.1, 0.025);
  // From the third click on the wait stays at 0.05 s; the size check above guarantees at least two
  // gaps to compare here.
  for (size_t i = 2; i < clickTimes.size(); ++i) {
    EXPECT_NEAR(clickTimes[i] - clickTimes[i - 1], 0.05, 0.015) << i;
  }
  size_t held = clickTimes.size();
  Up();
  EXPECT_EQ(clickTimes.size(), held + 1);
  Run(0.5);
  EXPECT_EQ(clickTimes.size(), held + 1);
}

TEST_F(ButtonFixture, NonInteractableOrDisabledButtonsDoNotFire) {
  auto* button = Make<UEButton>();
  button->SetReactionType(UEReactionType::Jelly);
  button->SetUseContinueClick(true);
  button->SetInteractable(false);
  Down();
  Run(1.0);
  Up();
  EXPECT_EQ(clicks, 0);

  button->SetInteractable(true);
  // The scale is 2 before the press, yet 1 is expected after deactivation: the resting scale is
  // not the one found at the press.
  node->localScale = {2, 2, 1};
  Down();
  Run(0.1);
  node->SetActive(false);  // mid-press: back to its resting scale, the hold ends
  ExpectScale(node, 1.0f, 1.0f);
  node->SetActive(true);
  Run(1.0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonFixture, ContinuativeButtonFiresOnAFrameCountedRate) {
  auto* button = Make<UEContinuativeButton>();
  Down();
  std::vector<int> frames;
  for (int frame = 1; frame <= 60; ++frame) {
    int before = clicks;
    host.Step(1.0 / 60.0);
    if (clicks != before) frames.push_back(frame);
  }
  // The first click comes in the first frame after the press. The gaps are then 11, 9, 7, 5 and 3
  // frames, and 2 for as long as the hold lasts.
  std::vector<int> expected = {1, 12, 21, 28, 33, 36, 38, 40};
  for (int f = 42; f <= 60; f += 2) expected.push_back(f);
  EXPECT_EQ(frames, expected);
  int held = clicks;
  // Unlike UEButton's hold-to-repeat, letting go adds no further click.
  Up();
  Run(0.5);
  EXPECT_EQ(clicks, held);
  EXPECT_FALSE(button->IsPointerDown());  // the pressed look does not stick

  button->SetInteractable(false);
  Down();
  Run(0.5);
  Up();
  EXPECT_EQ(clicks, held);
}
