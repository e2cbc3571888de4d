#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask2D.h"
#include "engine/RichText.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/UiBuilder.h"

namespace engine {
namespace {

// Records what reaches a button.
class ProbeButton : public Button {
  ENGINE_COMPONENT(ProbeButton)
 public:
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData& e) override { log.push_back("down"), Button::OnPointerDown(e); }
  void OnPointerUp(PointerEventData& e) override { log.push_back("up"), Button::OnPointerUp(e); }
  void OnPointerExit(PointerEventData& e) override { log.push_back("exit"), Button::OnPointerExit(e); }
  void OnPointerClick(PointerEventData& e) override { log.push_back("click"), Button::OnPointerClick(e); }
};

struct Scene {
  HeadlessHost host;
  Node* canvas = UiBuilder::CreateCanvas(host.GetEngine(), "Title");
  UiSystem& ui = host.GetUi();

  ProbeButton* AddButton(Node* parent, const std::string& name, Vector2 pos = {}) {
    Node* n = UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, {200, 80});
    n->AddComponent<Image>();
    return n->AddComponent<ProbeButton>();
  }
};

TEST(UiEventTest, HitTestingHonoursActiveFlagsGroupsMasksAndTargets) {
  Scene s;
  ProbeButton* back = s.AddButton(s.canvas, "Back");
  Node* cover = UiBuilder::CreateRect(s.canvas, "Cover", {0, 0}, {1, 1}, {}, {});
  auto* coverImg = cover->AddComponent<Image>();
  coverImg->color = Color(0, 0, 0, 0.5f);
  int clicks = 0;
  back->onClick.Add([&] { ++clicks; });

  auto r = s.ui.ClickPath("Title/Back");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("covered by 'Title/Cover'"), std::string::npos) << r.error;

  struct Step {
    const char* what;
    std::function<void()> change;
    bool reachable;
  };
  auto* group = cover->AddComponent<CanvasGroup>();
  const Step steps[] = {
      {"not a raycast target", [&] { coverImg->raycastTarget = false; }, true},
      {"target again", [&] { coverImg->raycastTarget = true; }, false},
      {"group lets pointers through", [&] { group->blocksRaycasts = false; }, true},
      {"group blocks", [&] { group->blocksRaycasts = true; }, false},
      {"cover hidden", [&] { cover->SetActive(false); }, true},
  };
  for (const Step& st : steps) {
    st.change();
    EXPECT_EQ(s.ui.ClickPath("Title/Back").ok, st.reachable) << st.what;
  }
  EXPECT_EQ(clicks, 3);

  // A mask: the part of a child outside its parent's rect takes no pointer.
  Node* clip = UiBuilder::CreateRect(s.canvas, "Clip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {100, 100});
  clip->AddComponent<RectMask2D>();
  ProbeButton* wide = s.AddButton(clip, "Wide");  // 200 wide: sticks out 50 on each side
  Vector2 centre = RectTransform::Of(clip)->ScreenCenter();
  EXPECT_EQ(s.ui.Events().Raycast(centre), wide->GetNode());
  EXPECT_EQ(s.ui.Events().Raycast(centre + Vector2{75, 0}), nullptr);
  // Inactive nodes take nothing, and say so.
  wide->GetNode()->SetActive(false);
  EXPECT_NE(s.ui.ClickPath("Title/Clip/Wide").error.find("inactive"), std::string::npos);
  EXPECT_NE(s.ui.ClickPath("Title/Nope").error.find("no node"), std::string::npos);
}

TEST(UiEventTest, ClickWithinTheThresholdDragBeyondIt) {
  Scene s;
  ProbeButton* b = s.AddButton(s.canvas, "Ok");
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  Vector2 c = RectTransform::Of(b->GetNode())->ScreenCenter();
  // No drag handler above: a small wobble is still a click.
  s.ui.PointerDown(c);
  s.ui.PointerMove(c + Vector2{12, 0});
  s.ui.PointerUp(c + Vector2{12, 0});
  EXPECT_EQ(clicks, 1);
  // Sliding off the button cancels it: exit, up, no click.
  b->log.clear();
  s.ui.PointerDown(c);
  s.ui.PointerMove(c + Vector2{300, 0});
  s.ui.PointerUp(c + Vector2{300, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->log, (std::vector<std::string>{"down", "exit", "up"}));
  // Not interactable: the press arrives, the click does nothing.
  b->interactable = false;
  EXPECT_TRUE(s.ui.ClickPath("Title/Ok").ok);
  EXPECT_EQ(clicks, 1);
}

// A control keeps the groups' answer between frames; every change above it must still show at
// once: a group's flag, a group enabled, disabled, added or destroyed, and a move to another
// parent. The button's tint follows its state by the next frame.
TEST(UiEventTest, InteractableFollowsEveryChangeOfTheGroupsAbove) {
  Scene s;
  Node* panel = UiBuilder::CreateRect(s.canvas, "Panel", {0, 0}, {1, 1}, {}, {});
  Node* row = UiBuilder::CreateRect(panel, "Row", {0, 0}, {1, 1}, {}, {});
  Node* other = UiBuilder::CreateRect(s.canvas, "Other", {0, 0}, {1, 1}, {}, {});
  ProbeButton* b = s.AddButton(row, "Ok");
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* locked = other->AddComponent<CanvasGroup>();
  locked->interactable = false;
  CanvasGroup* added = nullptr;
  Engine& engine = s.host.GetEngine();
  const struct {
    const char* what;
    std::function<void()> change;
    bool interactable;
  } steps[] = {
      {"no group says no", [] {}, true},
      {"the panel's group locks", [&] { group->interactable = false; }, false},
      {"the group disabled", [&] { group->SetEnabled(false); }, true},
      {"enabled again", [&] { group->SetEnabled(true); }, false},
      {"unlocked", [&] { group->interactable = true; }, true},
      {"a locking group added between", [&] { (added = row->AddComponent<CanvasGroup>())->interactable = false; }, false},
      {"that group destroyed", [&] { engine.Destroy(added); }, true},
      {"moved under a locked group", [&] { row->SetParent(other, false); }, false},
      {"moved back", [&] { row->SetParent(panel, false); }, true},
      {"the control itself", [&] { b->interactable = false; }, false},
  };
  for (const auto& step : steps) {
    step.change();
    s.host.Step(0.016);  // a destroyed group leaves at the end of this frame,
    s.host.Step(0.016);  // so the tint shows it from the next
    EXPECT_EQ(b->IsInteractable(), step.interactable) << step.what;
    EXPECT_EQ(b->IsInteractable(), CanvasGroup::InteractableAt(b->GetNode()) && b->interactable) << step.what;
    const Color tint = b->GetNode()->GetComponent<Image>()->tint;
    EXPECT_EQ(tint == b->colors.disabledColor, !step.interactable) << step.what;
  }
}

TEST(UiEventTest, DragStartingOnAButtonGoesToTheScrollViewAndTheButtonExits) {
  Scene s;
  ScrollRect* sr = UiBuilder::CreateScrollView(s.canvas, "List", {400, 400});
  RectTransform* content = sr->content.Get();
  content->sizeDelta.y = 1000;
  ProbeButton* b = s.AddButton(content->GetNode(), "Row", {0, -100});
  b->GetNode()->GetComponent<RectTransform>()->anchorMin = {0.5f, 1};
  b->GetNode()->GetComponent<RectTransform>()->anchorMax = {0.5f, 1};
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  s.host.Step(0.016);
  Vector2 c = RectTransform::Of(b->GetNode())->ScreenCenter();

  s.ui.PointerDown(c);
  s.ui.PointerMove(c + Vector2{0, -4});  // under the threshold: still the button's press
  EXPECT_FALSE(sr->IsDragging());
  s.ui.PointerMove(c + Vector2{0, -30});  // up the screen: content moves up
  EXPECT_TRUE(sr->IsDragging());
  EXPECT_EQ(b->log, (std::vector<std::string>{"down", "exit", "up"}));
  s.ui.PointerMove(c + Vector2{0, -80});
  s.ui.PointerUp(c + Vector2{0, -80});
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 80.0f, 0.01f);

  // With the scroll view switched off, nothing drags: the press stays the button's.
  sr->SetEnabled(false);
  b->log.clear();
  c = RectTransform::Of(b->GetNode())->ScreenCenter();
  s.ui.PointerDown(c);
  s.ui.PointerMove(c + Vector2{0, 25});
  s.ui.PointerUp(c + Vector2{0, 25});
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content->anchoredPosition.y, 80.0f, 0.01f);
}

TEST(UiEventTest, TypingGoesToTheFocusedInputFieldAsTyped) {
  Scene s;
  Node* n = UiBuilder::CreateRect(s.canvas, "Nick", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 80});
  n->AddComponent<Image>();
  auto* field = n->AddComponent<InputField>();
  field->textComponent = Ref<Text>(UiBuilder::CreateText(n, "Text", ""));
  field->characterLimit = 6;
  std::string ended;
  field->onEndEdit.Add([&](const std::string& t) { ended = t; });

  EXPECT_FALSE(s.ui.TypeText("early"));
  ASSERT_TRUE(s.ui.ClickPath("Title/Nick").ok);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(s.ui.TypeText("<b>\n"));
  EXPECT_TRUE(s.ui.TypeText("가나다라"));  // the limit counts characters, not bytes
  EXPECT_EQ(field->text(), "<b>가나다");
  EXPECT_TRUE(s.ui.KeyBackspace());
  EXPECT_EQ(field->text(), "<b>가나");
  EXPECT_EQ(RichText::StripTags(field->textComponent->text), "<b>가나");
  // A press elsewhere ends the edit.
  s.ui.PointerDown({5, 5});
  s.ui.PointerUp({5, 5});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "<b>가나");
  EXPECT_FALSE(s.ui.TypeText("x"));
}

// A typed text longer than its field scrolls to show its end while editing, clipped by the
// field; once the edit ends it shows its start, cut with an ellipsis.
TEST(UiEventTest, AnInputFieldClipsAndScrollsItsTypedText) {
  Scene s;
  Node* n = UiBuilder::CreateRect(s.canvas, "Nick", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
  n->AddComponent<Image>();
  auto* field = n->AddComponent<InputField>();
  Text* text = UiBuilder::CreateText(n, "Text", "", 28, Color::White(), TextAnchor::MiddleCenter);
  field->textComponent = Ref<Text>(text);
  s.host.Step(0.016);
  ASSERT_TRUE(s.ui.ClickPath("Title/Nick").ok);
  ASSERT_TRUE(s.ui.TypeText("Sir Longername of the North"));
  s.host.Step(0.016);
  EXPECT_NE(n->GetComponent<RectMask2D>(), nullptr);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
  EXPECT_FLOAT_EQ(text->fontSize, 28.0f) << "typing does not shrink the text";
  std::vector<DrawCommand> list = s.ui.BuildDrawList();
  auto drawn = std::find_if(list.begin(), list.end(), [](const DrawCommand& c) { return c.kind == DrawKind::Text; });
  ASSERT_NE(drawn, list.end());
  EXPECT_TRUE(drawn->clipped);
  ASSERT_FALSE(drawn->text->pieces.empty());
  const TextPiece& last = drawn->text->pieces.back();
  EXPECT_NEAR(last.x + last.width, drawn->rect.width, 1.0f) << "the end of the text shows";
  // The edit ends: the start shows, cut to the box.
  s.ui.PointerDown({5, 5});
  s.ui.PointerUp({5, 5});
  s.host.Step(0.016);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  list = s.ui.BuildDrawList();
  drawn = std::find_if(list.begin(), list.end(), [](const DrawCommand& c) { return c.kind == DrawKind::Text; });
  ASSERT_NE(drawn, list.end());
  EXPECT_TRUE(drawn->text->truncated);
  EXPECT_LE(drawn->text->contentSize.x, drawn->rect.width + 0.5f);
}

TEST(UiEventTest, BackKeyIsOneKeyDownWithoutRepeats) {
  Scene s;
  int backs = 0;
  s.ui.onBackKey.Add([&] { ++backs; });
  s.ui.BackKeyDown();
  s.ui.BackKeyDown(true);  // auto-repeat
  s.host.Step(0.016);
  EXPECT_TRUE(s.ui.GetBackKeyDown());
  s.ui.BackKeyDown();  // still held
  s.host.Step(0.016);
  EXPECT_FALSE(s.ui.GetBackKeyDown());
  s.ui.BackKeyUp();
  s.ui.BackKeyDown();
  s.host.Step(0.016);
  EXPECT_EQ(backs, 2);
}

}  // namespace
}  // namespace engine
