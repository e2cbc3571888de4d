// The engine's lists of canvases and layout groups follow nodes as they come, go, activate and
// deactivate, and components enable and disable: the frame finds them without walking the scene.
// The engine's kinds are found by GetComponent as a cast would find them.
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/CanvasWalker.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"

namespace engine {
namespace {

std::vector<std::string> RootNames(Engine& engine) {
  std::vector<std::string> names;
  for (Canvas* c : CanvasWalker::RootCanvases(engine)) names.push_back(c->GetNode()->name);
  return names;
}

using Names = std::vector<std::string>;

TEST(RegistryTest, RootCanvasesFollowTheSceneInDrawingOrder) {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  Node* a = UiBuilder::CreateCanvas(engine, "A", 10);
  Node* b = UiBuilder::CreateCanvas(engine, "B", 0);
  Node* holder = engine.CreateNode("Holder");
  Node* c = UiBuilder::CreateCanvas(engine, "C", 10);
  c->SetParent(holder, false);
  UiBuilder::CreateCanvas(engine, "Nested", 0)->SetParent(b, false);  // not a root canvas
  // Sorting order first; equal orders in the scene's order (A is a root before Holder).
  EXPECT_EQ(RootNames(engine), (Names{"B", "A", "C"}));
  holder->SetAsFirstSibling();
  EXPECT_EQ(RootNames(engine), (Names{"B", "C", "A"}));
  holder->SetActive(false);
  EXPECT_EQ(RootNames(engine), (Names{"B", "A"}));
  holder->SetActive(true);
  a->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(RootNames(engine), (Names{"B", "C"}));
  engine.DestroyImmediate(b);
  EXPECT_EQ(RootNames(engine), (Names{"C"}));
  // A copy of a canvas is listed once it is active, like any other.
  engine.Instantiate(*c);
  EXPECT_EQ(RootNames(engine).size(), 2u);
}

TEST(RegistryTest, LayoutRunsForGroupsThatComeLaterOrWakeUp) {
  HeadlessHost host;
  Engine& engine = host.GetEngine();
  Node* canvas = UiBuilder::CreateCanvas(engine, "C");
  Node* panel = UiBuilder::CreateRect(canvas, "Panel");
  panel->SetActive(false);
  Node* list = UiBuilder::CreateRect(panel, "List", {0.5f, 1}, {0.5f, 1}, {}, {300, 400}, {0.5f, 1});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->childControlHeight = true;
  Node* row = UiBuilder::CreateRect(list, "Row");
  row->AddComponent<LayoutElement>()->preferredHeight = 40.0f;
  host.Step(1.0 / 60.0);
  EXPECT_NE(RectTransform::Of(row)->rect().height, 40.0f) << "an inactive panel is not laid out";
  panel->SetActive(true);
  host.Step(1.0 / 60.0);
  EXPECT_NEAR(RectTransform::Of(row)->rect().height, 40.0f, 0.01f);
  // A row added later is placed in the next frame; a disabled group leaves its rows alone.
  Node* second = UiBuilder::CreateRect(list, "Second");
  second->AddComponent<LayoutElement>()->preferredHeight = 60.0f;
  host.Step(1.0 / 60.0);
  EXPECT_NEAR(RectTransform::Of(second)->anchoredPosition.y, -(40 + 30), 0.01f);
  v->SetEnabled(false);
  RectTransform::Of(second)->anchoredPosition.y = 5.0f;
  host.Step(1.0 / 60.0);
  EXPECT_EQ(RectTransform::Of(second)->anchoredPosition.y, 5.0f);
  // Under a disabled root canvas nothing is laid out.
  v->SetEnabled(true);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  host.Step(1.0 / 60.0);
  EXPECT_EQ(RectTransform::Of(second)->anchoredPosition.y, 5.0f);
}

TEST(RegistryTest, KindsAreFoundAsACastFindsThem) {
  HeadlessHost host;
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "C");
  Node* n = UiBuilder::CreateRect(canvas, "N");
  Text* text = n->AddComponent<Text>();
  Image* image = n->AddComponent<Image>();
  EXPECT_EQ(n->GetComponent<Graphic>(), text) << "a subclass is found through its base's kind";
  EXPECT_EQ(n->GetComponent<Image>(), image) << "a subclass's own lookup is not fooled by the base's kind";
  EXPECT_EQ(n->GetComponents<Graphic>().size(), 2u);
  EXPECT_EQ(n->GetComponent<LayoutElement>(), nullptr);
  EXPECT_NE(n->GetComponent<RectTransform>(), nullptr);
  // A copy keeps its kinds.
  Node* copy = host.GetEngine().Instantiate(*n, canvas);
  EXPECT_EQ(copy->GetComponents<Graphic>().size(), 2u);
  EXPECT_NE(copy->GetComponent<Canvas>(), canvas->GetComponent<Canvas>());
  EXPECT_EQ(copy->GetComponent<Canvas>(), nullptr);
}

}  // namespace
}  // namespace engine
