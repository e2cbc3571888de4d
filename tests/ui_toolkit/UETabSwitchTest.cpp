/*
 * Drives the tab and switch widgets through a headless host: each test builds nodes on a canvas,
 * wires the widgets before the first step, clicks by path, and compares the callbacks, the state
 * and which child look is active. A tab only reports its click and relies on its owner to call
 * SetSelected, which Strip does here. The switch changes its own state and moves its knob over
 * several steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/UESwitchButton.h"
#include "ui_toolkit/UETabButton.h"

using engine::Node;
using engine::UiBuilder;

namespace {
// host comes first because the references below are bound to what it returns, and members are
// initialised in order.
struct WidgetFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine::UiSystem& ui = host.GetUi();
  Node* canvas = nullptr;

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    canvas = UiBuilder::CreateCanvas(engine, "Ui");
  }
  Node* Rect(Node* parent, const std::string& name, engine::Vector2 pos = {}) {
    Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {100, 60});
    n->AddComponent<engine::Image>();
    return n;
  }
};

// A panel with a strip of tabs, as the screens use them.
struct Strip {
  std::vector<UETabButton*> tabs;
  int active = 0;
  std::vector<int> clicked;
  void OnClickTab(int i) {
    clicked.push_back(i);
    active = i;
    Refresh();
  }
  // Every tab is told, not only the two that change, so at most one is left selected.
  void Refresh() {
    for (size_t i = 0; i < tabs.size(); ++i) tabs[i]->SetSelected(static_cast<int>(i) == active);
  }
};
}  // namespace

TEST_F(WidgetFixture, TabsReportTheirIndexAndTheStripSelects) {
  Strip strip;
  std::vector<Node*> on, off;
  for (int i = 0; i < 3; ++i) {
    // The positions are -150, 0 and 150, so tabs 100 wide lie 50 apart and do not overlap.
    Node* n = Rect(canvas, "Tab" + std::to_string(i), {static_cast<float>(i) * 150.0f - 150.0f, 0});
    auto* tab = n->AddComponent<UETabButton>();
    tab->index = i;
    on.push_back(n->CreateChild("On"));
    tab->enabledObj = on.back();
    if (i != 2) {  // the last tab has only its selected look
      off.push_back(n->CreateChild("Off"));
      tab->disabledObj = off.back();
    }
    tab->onTab.Add([&strip](int index) { strip.OnClickTab(index); });
    strip.tabs.push_back(tab);
  }
  host.Step(0.1);  // started: looks applied, nothing selected yet
  // strip.active is 0 from the start, but Refresh has not run yet, so tab 0 still shows its off
  // look.
  EXPECT_FALSE(on[0]->activeSelf());
  EXPECT_TRUE(off[0]->activeSelf());

  ASSERT_TRUE(ui.ClickPath("Ui/Tab2").ok);
  EXPECT_EQ(strip.clicked, std::vector<int>{2});
  EXPECT_TRUE(strip.tabs[2]->IsSelected());
  EXPECT_TRUE(on[2]->activeSelf());
  EXPECT_FALSE(on[0]->activeSelf());
  EXPECT_TRUE(off[1]->activeSelf());

  // Deselected, the last tab hides its only look.
  ASSERT_TRUE(ui.ClickPath("Ui/Tab0").ok);
  EXPECT_FALSE(on[2]->activeSelf());
  EXPECT_TRUE(on[0]->activeSelf());
  EXPECT_FALSE(off[0]->activeSelf());

  // A click on the selected tab still reports; the tab itself never changes its look.
  ASSERT_TRUE(ui.ClickPath("Ui/Tab0").ok);
  EXPECT_EQ(strip.clicked, (std::vector<int>{2, 0, 0}));
  // Without a listener nobody calls SetSelected, so the click must leave tab 1 as it was.
  strip.tabs[1]->onTab.RemoveAll();
  ASSERT_TRUE(ui.ClickPath("Ui/Tab1").ok);
  EXPECT_FALSE(strip.tabs[1]->IsSelected());
  EXPECT_FALSE(on[1]->activeSelf());
}

TEST_F(WidgetFixture, SwitchFlipsReportsAndSlidesItsKnob) {
  Node* n = Rect(canvas, "Switch");
  auto* sw = n->AddComponent<UESwitchButton>();
  Node* onLook = n->CreateChild("On");
  Node* offLook = n->CreateChild("Off");
  sw->enabledObj = onLook;
  sw->disabledObj = offLook;
  Node* knobNode = Rect(n, "Knob", {0, 200});
  auto* knob = knobNode->AddComponent<engine::Slider>();
  sw->slider = knob;
  std::vector<bool> events;
  // Starts true, so the check for false below also proves that the handler ran.
  bool lookOnAtEvent = true;
  sw->onSwitch.Add([&](bool v) {
    events.push_back(v);
    lookOnAtEvent = onLook->activeSelf();
  });
  host.Step(0.05);
  EXPECT_FALSE(onLook->activeSelf());
  EXPECT_TRUE(offLook->activeSelf());
  EXPECT_FLOAT_EQ(knob->value(), 0.0f);

  sw->SetOnOff(false);  // already off: nothing
  host.Step(0.05);
  EXPECT_TRUE(events.empty());

  ASSERT_TRUE(ui.ClickPath("Ui/Switch").ok);
  EXPECT_EQ(events, std::vector<bool>{true});
  EXPECT_FALSE(lookOnAtEvent);  // reported before the look changes
  EXPECT_TRUE(sw->IsOn());
  EXPECT_TRUE(onLook->activeSelf());
  // Two steps, 0.1 in all, must find the knob on its way; four more must bring it to its end.
  for (int i = 0; i < 2; ++i) host.Step(0.05);
  EXPECT_GT(knob->value(), 0.2f);
  EXPECT_LT(knob->value(), 0.8f);
  for (int i = 0; i < 4; ++i) host.Step(0.05);
  EXPECT_FLOAT_EQ(knob->value(), 1.0f);

  // Silent changes: no event; hidden, the knob jumps to its end.
  sw->ChangeOnOff(false);
  host.Step(0.05);
  EXPECT_LT(knob->value(), 1.0f);
  for (int i = 0; i < 5; ++i) host.Step(0.05);
  EXPECT_FLOAT_EQ(knob->value(), 0.0f);
  canvas->SetActive(false);
  // No step follows, so the knob must be at 1 when the call returns. The click remains the only
  // change that reported.
  sw->SetOnOff(true);
  EXPECT_FLOAT_EQ(knob->value(), 1.0f);
  EXPECT_EQ(events.size(), 1u);
}
