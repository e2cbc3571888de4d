/*
 * Tests small UI helpers on a headless engine: fitting a panel to the screen's safe area, settling
 * nested self-sizing columns, colour markup and localized labels. Component tests build nodes
 * under a shared canvas, change the screen, the tree or the data tables, and then step the host or
 * call the helper before reading the result back. The markup and upper-casing checks call static
 * functions and need no frame.
 */
#include <gtest/gtest.h>

#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "data/spec/ServerSpecData.h"
#include "engine/ContentSizeFitter.h"
#include "engine/HeadlessHost.h"
#include "engine/LayoutElement.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "ui_toolkit/ContentFitterRefresh.h"
#include "ui_toolkit/SafeAreaPanel.h"
#include "ui_toolkit/UETool.h"
#include "ui_toolkit/UITextLocalizer.h"

namespace {
// Each test gets its own host with an empty scene and a canvas to build under.
struct HelperFixture : ::testing::Test {
  engine::HeadlessHost host;
  // Bound from host, so it must stay declared after it: members are initialized in declaration
  // order.
  engine::Engine& engine = host.GetEngine();
  engine::Node* canvas = nullptr;

  void SetUp() override {
    // Scene 0 has to be registered before Start(0) asks for it.
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
  }
  engine::Screen& Screen() { return host.GetUi().GetScreen(); }
};

// A vertically self-sizing column.
engine::Node* Column(engine::Node* parent, const char* name) {
  engine::Node* n = engine::UiBuilder::CreateRect(parent, name, {0, 1}, {0, 1}, {}, {200, 0}, {0, 1});
  auto* group = n->AddComponent<engine::VerticalLayoutGroup>();
  // The group takes its children's heights from their preferred heights, which is what lets an
  // inner column's new size reach the outer one.
  group->childControlHeight = true;
  n->AddComponent<engine::ContentSizeFitter>()->verticalFit =
      engine::ContentSizeFitter::FitMode::PreferredSize;
  return n;
}
engine::Node* Leaf(engine::Node* parent, const char* name, float height) {
  // The rect is 10 high whatever height is asked for, so a column of 40 + 60 = 100 can only come
  // from the LayoutElement values.
  engine::Node* n = engine::UiBuilder::CreateRect(parent, name, {0, 1}, {0, 1}, {}, {200, 10}, {0, 1});
  n->AddComponent<engine::LayoutElement>()->preferredHeight = height;
  return n;
}
float Height(engine::Node* n) { return engine::RectTransform::Of(n)->sizeDelta.y; }
}  // namespace

TEST_F(HelperFixture, SafeAreaPanelFitsAnchorsAndFollowsOnlyWhileEnabled) {
  Screen().SetSize(1080, 2340);
  // The values are x, y, width and height, so the upper edge is at 80 + 2180 = 2260.
  Screen().SetSafeArea({0, 80, 1080, 2180});
  host.Step(0.016);
  engine::Node* panel = engine::UiBuilder::CreateRect(canvas, "Safe", {0, 0}, {1, 1}, {}, {0, 0});
  auto* safe = panel->AddComponent<SafeAreaPanel>();
  auto* rt = engine::RectTransform::Of(panel);
  // No step lies between adding the component and these checks: the first fit happens as the panel
  // is added.
  EXPECT_TRUE(safe->IsSafeArea());
  EXPECT_FLOAT_EQ(rt->anchorMin.x, 0.0f);
  EXPECT_NEAR(rt->anchorMin.y, 80.0f / 2340.0f, 1e-6f);  // 0.0342...
  EXPECT_FLOAT_EQ(rt->anchorMax.x, 1.0f);
  EXPECT_NEAR(rt->anchorMax.y, 2260.0f / 2340.0f, 1e-6f);  // 0.9658...
  EXPECT_EQ(rt->sizeDelta, engine::Vector2(0, 0));         // offsets untouched

  Screen().SetSafeArea({54, 0, 972, 2340});
  host.Step(0.016);
  // 54 / 1080 = 0.05 on the left and (54 + 972) / 1080 = 0.95 on the right.
  EXPECT_NEAR(rt->anchorMin.x, 0.05f, 1e-6f);
  EXPECT_NEAR(rt->anchorMax.x, 0.95f, 1e-6f);

  safe->SetEnabled(false);
  EXPECT_FALSE(safe->IsSafeArea());
  // This area would put the anchors at 0 and 1, so the old 0.05 shows that a disabled panel does
  // not follow.
  Screen().SetSafeArea({0, 0, 1080, 2340});
  host.Step(0.016);
  EXPECT_NEAR(rt->anchorMin.x, 0.05f, 1e-6f);  // keeps its last fit
}

TEST_F(HelperFixture, LayoutRefreshSettlesNestedPanelsAndSkipsHiddenOnes) {
  engine::Node* outer = Column(canvas, "Outer");
  engine::Node* inner = Column(outer, "Inner");
  Leaf(inner, "A", 40);
  Leaf(inner, "B", 60);
  engine::Node* hidden = Column(outer, "Hidden");
  Leaf(hidden, "C", 70);
  Leaf(outer, "D", 30);
  auto* refresh = outer->AddComponent<ContentFitterRefresh>();  // also runs when it wakes
  EXPECT_FLOAT_EQ(Height(inner), 100.0f);
  EXPECT_FLOAT_EQ(Height(outer), 100.0f + 70.0f + 30.0f);

  Leaf(inner, "E", 25);
  hidden->SetActive(false);
  // Read after hiding, so the later comparison covers the refresh alone.
  float hiddenHeight = Height(hidden);
  refresh->RefreshContentFitters();
  EXPECT_FLOAT_EQ(Height(inner), 125.0f);  // innermost first, so the outer sees its new size
  // The hidden column's 70 drops out of the sum: 125 + 30 = 155.
  EXPECT_FLOAT_EQ(Height(outer), 155.0f);
  EXPECT_FLOAT_EQ(Height(hidden), hiddenHeight);

  outer->SetActive(false);
  Leaf(inner, "F", 10);
  refresh->RefreshContentFitters();  // a hidden panel is left alone
  // Counting the new leaf would have given 135.
  EXPECT_FLOAT_EQ(Height(inner), 125.0f);
}

TEST(UETool, ColourRichText) {
  struct Case {
    engine::Color color;
    const char* text;
    const char* expected;
  } cases[] = {
      {{1, 0.5f, 0}, "Hi", "<color=#FF7F00>Hi</color>"},  // 127.5 cut to 127
      {{0, 0, 0, 0}, "", "<color=#000000></color>"},      // alpha unused
      {{0.999f, 0.2f, 1}, "x", "<color=#FE33FF>x</color>"},
  };
  // Channels are multiplied by 255 and cut, not rounded: 0.999 gives 254.7 and so FE, while 0.2
  // gives 51, which is 33 in hex.
  for (const Case& c : cases) {
    EXPECT_EQ(UETool::ConvertToColorRichText(c.color, c.text), c.expected) << c.expected;
  }
  // A colour given as text goes into the tag as it is, and a placeholder in the label survives for
  // later formatting.
  EXPECT_EQ(UETool::ConvertToColorRichText("red", "{0}"), "<color=red>{0}</color>");
}

TEST_F(HelperFixture, LocalizedLabelWaitsForTheTablesThenFillsOnce) {
  SpecDataManager spec;
  SpecDataManager::SetInstance(&spec);
  LanguageManager language;
  language.Awake();
  engine::Text* upper = engine::UiBuilder::CreateText(canvas, "Upper", "placeholder");
  auto* l1 = upper->GetNode()->AddComponent<UITextLocalizer>();
  l1->languageID = LanguageID::COMMON_CONFIRM;
  l1->upper = true;
  engine::Text* missing = engine::UiBuilder::CreateText(canvas, "Missing", "placeholder");
  // This id gets no row in the table below, so the label covers the case of a missing entry.
  missing->GetNode()->AddComponent<UITextLocalizer>()->languageID = LanguageID::COMMON_CANCEL;
  host.Step(0.016);
  host.Step(0.016);
  EXPECT_EQ(upper->text, "placeholder");  // tables not loaded yet

  ServerSpecData data;
  LanguageMetaData row;
  row.id = static_cast<int32_t>(LanguageID::COMMON_CONFIRM);
  row.en = "Knight déjà";
  data.Language.push_back(row);
  spec.SetServerSpecData(std::move(data));
  host.Step(0.016);
  EXPECT_EQ(upper->text, "KNIGHT DÉJÀ");
  // A missing entry empties the label; the placeholder does not stay.
  EXPECT_EQ(missing->text, "");
  // The fixture's host and its labels outlive the local spec, so the global pointer must be
  // cleared before the test returns.
  SpecDataManager::SetInstance(nullptr);
  // Here the lead byte changes as well: small р and ё begin with D1 in UTF-8, their capitals with
  // D0.
  EXPECT_EQ(UITextLocalizer::ToUpper("рыцарь ё"), "РЫЦАРЬ Ё");
  // A lead byte cut off from its continuation leaves the next character as it was (upper-cased
  // on its own when it is a letter).
  EXPECT_EQ(UITextLocalizer::ToUpper("\xC3" "A"), "\xC3" "A");
  // The literals are split because a hex escape would otherwise take the following A or b as
  // another digit. The D1 at the very end has no continuation and stays.
  EXPECT_EQ(UITextLocalizer::ToUpper("\xD0" "b\xD1"), "\xD0" "B\xD1");
}
