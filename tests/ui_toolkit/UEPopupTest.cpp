/*
 * Follows a UEPopup through its life: shown with a fade, closed by a background tap or the back
 * key, reset at once, or copied from a template. Closing destroys the popup's node, so the tests
 * watch it through the root reference, which then turns false, rather than through the raw
 * pointers. Time moves in frames of 0.01 s, and the expected alphas follow from the time run so
 * far.
 */
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/CanvasGroup.h"
#include "engine/HeadlessHost.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/UEPopup.h"
#include "ui_toolkit/UEPopupBackground.h"

namespace {
struct PopupFixture : ::testing::Test {
  engine::HeadlessHost host;
  engine::Engine& engine = host.GetEngine();
  engine::Node* canvas = nullptr;
  engine::Node* body = nullptr;
  UEPopup* popup = nullptr;
  UEPopupBackground* background = nullptr;
  engine::CanvasGroup* bgGroup = nullptr;
  engine::CanvasGroup* bodyGroup = nullptr;
  engine::Ref<engine::Node> root;
  int hidden = 0;
  // The popup count is static, not per fixture, so it is compared with its value from before the
  // popup was made.
  int countBefore = 0;

  void SetUp() override {
    engine.RegisterScene(0, [](engine::Scene&) {});
    host.Start(0);
    canvas = engine::UiBuilder::CreateCanvas(engine, "Ui");
    countBefore = UEPopup::PopupCount();
    engine::Node* node = engine::UiBuilder::CreateRect(canvas, "Popup", {0, 0}, {1, 1}, {}, {0, 0});
    root = engine::Ref<engine::Node>(node);
    engine::Node* bg = engine::UiBuilder::CreateRect(node, "Dark", {0, 0}, {1, 1}, {}, {0, 0});
    engine::UiBuilder::CreateImage(bg, "", engine::Color(0, 0, 0, 1));
    bgGroup = bg->AddComponent<engine::CanvasGroup>();
    background = bg->AddComponent<UEPopupBackground>();
    body = engine::UiBuilder::CreateRect(node, "Body", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300});
    bodyGroup = body->AddComponent<engine::CanvasGroup>();
    popup = node->AddComponent<UEPopup>();
    popup->darkBackground = engine::Ref<UEPopupBackground>(background);
    popup->popBody = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(body));
    popup->SetOnCompleteHide([this] { ++hidden; });
    bg->AddComponent<engine::Button>()->onClick.Add([this] { popup->OnClickDarkBackground(); });
    host.Step(0.01);
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest count, so a quotient a hair under 22 still
    // gives 22 frames.
    for (int i = 0; i < static_cast<int>(seconds / 0.01 + 0.5); ++i) host.Step(0.01);
  }
  void TapBackground() { ASSERT_TRUE(host.GetUi().ClickPath("Ui/Popup/Dark").ok) ; }
};
}  // namespace

TEST_F(PopupFixture, ShowsOverItsDurationAndBackgroundTapClosesOnlyOnceShown) {
  EXPECT_EQ(UEPopup::PopupCount(), countBefore + 1);
  EXPECT_TRUE(UEPopup::HasPopup());
  popup->Show(0.4f, true);
  EXPECT_EQ(body->localScale, engine::Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(bodyGroup->alpha, 0.0f);
  Run(0.1);
  EXPECT_NEAR(bgGroup->alpha, 0.4f, 1e-3f);  // darkens to 0.8 in 0.2 s
  // 0.1 s is a quarter of the 0.4 s show.
  EXPECT_NEAR(bodyGroup->alpha, 0.25f, 1e-3f);
  popup->OnClickDarkBackground();  // still fading in
  EXPECT_TRUE(popup->Showing());
  Run(0.1);
  EXPECT_NEAR(bgGroup->alpha, 0.8f, 1e-3f);
  Run(0.22);  // the end is seen in the frame after the last step
  EXPECT_FLOAT_EQ(bodyGroup->alpha, 1.0f);
  EXPECT_NEAR(body->localScale.x, 1.0f, 1e-4f);
  EXPECT_TRUE(popup->CompleteShow());
  EXPECT_TRUE(bgGroup->blocksRaycasts);

  TapBackground();
  EXPECT_FALSE(popup->Showing());
  popup->Hide(0.2f, true);  // not showing any more: nothing
  Run(0.05);
  EXPECT_NEAR(bodyGroup->alpha, 0.5f, 1e-3f);  // a close takes 0.1 s
  // Halfway through the close, the background is at half of its 0.8.
  EXPECT_NEAR(bgGroup->alpha, 0.4f, 1e-3f);
  Run(0.07);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(root);  // destroyed at the end of the frame it finished
  EXPECT_EQ(UEPopup::PopupCount(), countBefore);
}

TEST_F(PopupFixture, BackKeyClosesUnlessBackgroundCloseIsOff) {
  // The flag governs the back key as well as the background tap.
  popup->canBackgroundClose = false;
  popup->Show(0.2f, false);
  Run(0.25);
  host.GetUi().BackKeyDown();
  host.GetUi().BackKeyUp();
  Run(0.02);
  EXPECT_TRUE(popup->Showing());

  popup->canBackgroundClose = true;
  host.GetUi().BackKeyDown();
  host.GetUi().BackKeyUp();
  Run(0.02);
  EXPECT_FALSE(popup->Showing());
  // The close has begun but takes 0.1 s, and the completion callback waits for its end.
  EXPECT_EQ(hidden, 0);
  Run(0.12);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(root);
}

TEST_F(PopupFixture, CameraDepthsAndResetDestroyWithoutAnimation) {
  EXPECT_FLOAT_EQ(popup->GetCameraDepthMax(), -100.0f);
  for (float d : {-200.0f, -150.0f}) {
    engine::Node* n = engine::UiBuilder::CreateRect(root.Get(), "Cam");
    auto* cam = n->AddComponent<engine::Camera>();
    cam->depth = d;
    popup->cameras.emplace_back(cam);
  }
  // -100 acts as a floor: cameras at -200 and -150 do not lower the result.
  EXPECT_FLOAT_EQ(popup->GetCameraDepthMax(), -100.0f);
  popup->SetCameraDepth(10.0f);
  // The result is one above the depth passed in, because two cameras share the range that starts
  // at 10.
  EXPECT_FLOAT_EQ(popup->GetCameraDepthMax(), 11.0f);

  engine::Node* inner = engine::UiBuilder::CreateRect(body, "Nested");
  inner->AddComponent<UEPopup>();  // goes with its parent
  popup->Show(0.2f, true);
  // Takes effect at once, with no frame stepped, and skips the completion callback, so hidden
  // stays 0.
  UEPopup::HideAllForReset(engine);
  EXPECT_FALSE(root);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(UEPopup::PopupCount(), countBefore);
}

TEST_F(PopupFixture, TemplateCopiesPointIntoThemselves) {
  root->SetActive(false);
  UEPopup* copy = UEPopup::GetInstantiateComponent<UEPopup>(engine, *root.Get(), canvas);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(UEPopup::Instance(), copy);
  // The copy's references must lead to its own children; if they still led into the template,
  // animating the copy would move the template's body.
  EXPECT_NE(copy->popBody.Get(), popup->popBody.Get());
  EXPECT_EQ(copy->popBody->GetNode()->GetParent(), copy->GetNode());
  EXPECT_EQ(UEPopup::GetInstantiateComponent<UEPopup>(engine), nullptr);  // no such template
}
