// The common dialog (labels, buttons, callbacks, destruction) and the toast (fades, stay, restart).
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "popups/PopupCommon.h"
#include "popups/ToastPop.h"

namespace {

using T = ePopupType;

// Fixture for the dialog tests. Both callbacks append to one log, so a test reads from it which
// callback ran, how often and in what order. A test that opens the dialog several times has to
// clear it between openings.
class CommonDialogTest : public PopupTest {
 protected:
  // Shows the dialog before filling it, since SetData needs the instance that Show makes
  // available, then runs 0.3 s so the opening animation is over before a test presses anything.
  // The popup manager keeps control of the returned pointer's lifetime: it dangles once the dialog
  // has closed and faded out.
  PopupCommon* Open(const std::string& confirm, const std::string& cancel) {
    PopupManager::Show(T::Common, false);
    PopupCommon* popup = PopupManager::GetPopup<PopupCommon>();
    EXPECT_NE(popup, nullptr);
    popup->SetData("Title", "Message", confirm, cancel, [this] { log.push_back("confirm"); },
                   [this] { log.push_back("cancel"); }, false);
    Run(0.3);
    return popup;
  }
  std::string Label(const std::string& path) {
    engine::Node* n = Find(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::vector<std::string> log;
};

TEST_F(CommonDialogTest, ButtonsFollowTheirLabels) {
  struct Row {
    const char* confirm;
    const char* cancel;
    bool confirmShown;
    bool cancelShown;
  };
  // All four combinations of filled and empty labels; an empty label hides its button.
  for (const Row& r : {Row{"OK", "Back", true, true}, Row{"OK", "", true, false}, Row{"", "Back", false, true},
                       Row{"", "", false, false}}) {
    SCOPED_TRACE(std::string(r.confirm) + "|" + r.cancel);
    Open(r.confirm, r.cancel);
    EXPECT_EQ(Visible("Popup/Common/Confirm"), r.confirmShown);
    EXPECT_EQ(Visible("Popup/Common/Cancel"), r.cancelShown);
    if (r.confirmShown) {
      EXPECT_EQ(Label("Popup/Common/Confirm/Label"), r.confirm);
    }
    EXPECT_EQ(Label("Popup/Common/TitleBar/Title"), "Title");
    EXPECT_EQ(Label("Popup/Common/Message"), "Message");
    // Closed from code because the last row has no button to press. The run after it lets the
    // fade-out finish before the next row opens a dialog.
    PopupManager::Hide(T::Common);
    Run(0.3);
  }
}

TEST_F(CommonDialogTest, EachButtonClosesThenRunsItsCallbackAndTheDialogIsDestroyed) {
  for (const char* button : {"Confirm", "Cancel"}) {
    SCOPED_TRACE(button);
    log.clear();
    PopupCommon* popup = Open("OK", "Back");
    // The Ref turns null when the dialog is destroyed, which the raw pointer could not show.
    engine::Ref<PopupCommon> ref(popup);
    ASSERT_TRUE(Click(std::string("Popup/Common/") + button));
    EXPECT_EQ(log, std::vector<std::string>{button == std::string("Confirm") ? "confirm" : "cancel"});
    // The dialog leaves the stack at the press, while its object lives on until the fade-out ends.
    EXPECT_EQ(PopupManager::StackCount(), 0);
    Run(0.3);
    EXPECT_EQ(ref.Get(), nullptr);  // destroyed after its fade-out
    EXPECT_EQ(Find("Popup/Common"), nullptr);
    EXPECT_EQ(PopupManager::GetPopup<PopupCommon>(), nullptr);
  }
}

TEST_F(CommonDialogTest, ACallbackThatOpensAnotherDialogGetsTheSameInstanceBack) {
  PopupCommon* popup = Open("OK", "");
  // Replaces the callback given to Open. It runs after the close has begun, so its Show finds the
  // dialog still fading and revives it.
  popup->actionConfim = [this] {
    PopupManager::Show(T::Common, false);
    PopupManager::GetPopup<PopupCommon>()->SetData("Second", "Again", "Fine", "", [this] { log.push_back("second"); },
                                                   nullptr, false);
  };
  ASSERT_TRUE(Click("Popup/Common/Confirm"));
  EXPECT_EQ(PopupManager::GetPopup<PopupCommon>(), popup);
  // Longer than the 0.3 s in which a closed dialog is destroyed, so a destruction left pending
  // from the first close would show up here.
  Run(0.5);
  ASSERT_TRUE(Visible("Popup/Common"));
  EXPECT_EQ(Label("Popup/Common/TitleBar/Title"), "Second");
  ASSERT_TRUE(Click("Popup/Common/Confirm"));
  EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(CommonDialogTest, ADialogAnswersOnePressPerOpening) {
  // A second press during the fade-out (a double tap, or the other button) runs nothing.
  struct Row {
    const char* first;
    const char* second;
    const char* ran;
  };
  for (const Row& r : {Row{"Confirm", "Confirm", "confirm"}, Row{"Confirm", "Cancel", "confirm"},
                       Row{"Cancel", "Confirm", "cancel"}}) {
    SCOPED_TRACE(std::string(r.first) + " then " + r.second);
    log.clear();
    PopupCommon* popup = Open("OK", "Back");
    ASSERT_TRUE(Click(std::string("Popup/Common/") + r.first));
    // Short enough to stay inside the fade-out, so the popup pointer is still valid for the direct
    // calls below.
    Run(0.05);
    Click(std::string("Popup/Common/") + r.second);
    popup->OnClickConfirm();  // nor from code
    popup->OnClickCancel();
    popup->OnBackKey();
    EXPECT_EQ(log, std::vector<std::string>{r.ran});
    Run(0.3);
  }
  // The same instance shown again by a callback takes presses again.
  PopupCommon* popup = Open("OK", "");
  popup->actionConfim = [this] {
    PopupManager::Show(T::Common, false);
    PopupManager::GetPopup<PopupCommon>()->SetData("Second", "Again", "Fine", "", [this] { log.push_back("second"); },
                                                   nullptr, false);
  };
  // The loop's last row left "cancel" in the log.
  log.clear();
  ASSERT_TRUE(Click("Popup/Common/Confirm"));
  // Pressed with no time run in between: the reopened dialog takes presses at once.
  ASSERT_TRUE(Click("Popup/Common/Confirm"));
  EXPECT_EQ(log, std::vector<std::string>{"second"});
}

class ToastTest : public PopupTest {};

TEST_F(ToastTest, SlidesInStaysTwoGameSecondsAndFadesOut) {
  EXPECT_FALSE(Visible("Popup/Toast"));
  ToastPop::Show(LanguageID::MSG_ALEADY_EXISTS);
  engine::Node* toast = Find("Popup/Toast");
  auto* rt = engine::RectTransform::Of(toast);
  EXPECT_EQ(toast->FindChild("Message")->GetComponent<engine::Text>()->text, "This nickname is already taken.");
  Run(0.4);
  EXPECT_FLOAT_EQ(Alpha("Popup/Toast"), 1.0f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition.y, ToastPop::SHOW_POS_Y);
  Run(1.0);
  ToastPop::Show(std::string("Second"));  // restarts: its own 2 s from now
  // Now 2.9 s after the first Show but 1.5 s after the second, so full alpha proves that the stay
  // restarted.
  Run(1.5);
  EXPECT_TRUE(Visible("Popup/Toast"));
  EXPECT_FLOAT_EQ(Alpha("Popup/Toast"), 1.0f);
  Run(0.9);
  EXPECT_FALSE(Visible("Popup/Toast"));
}

TEST_F(ToastTest, StayFollowsGameTimeAndTheFadesRealTime) {
  host->GetEngine().GetClock().SetTimeScale(2.0f);
  ToastPop::Show(LanguageID::MSG_PUT_YOUR_NICKNAME);
  Run(0.36);
  EXPECT_FLOAT_EQ(Alpha("Popup/Toast"), 1.0f);
  // A stay counted in real time would still hold full alpha here.
  Run(0.7);  // 1.06 s real, 2.1 s of game time: the fade-out runs
  EXPECT_LT(Alpha("Popup/Toast"), 1.0f);
  Run(0.4);
  EXPECT_FALSE(Visible("Popup/Toast"));
}

TEST_F(ToastTest, StaysAboveEveryPopup) {
  ToastPop::Show(std::string("Hello"));
  // Opened after the toast, so the toast must still end up as the last child.
  PopupManager::Show(T::End, false);
  Run(0.3);
  engine::Node* root = Find("Popup");
  EXPECT_EQ(root->GetChild(root->ChildCount() - 1), Find("Popup/Toast"));
}

// Without the art set (as here) the help's tips show symbols of our own, not placeholders.
TEST_F(CommonDialogTest, TheHelpTipsShowSymbolsWithoutTheArtSet) {
  PopupManager::Show(T::Help, false);
  Run(0.6);
  for (const char* path : {"Popup/Help/Training/Icon", "Popup/Help/Knights/Icon"}) {
    engine::Node* n = Find(path);
    ASSERT_NE(n, nullptr) << path;
    auto* image = n->GetComponent<engine::Image>();
    ASSERT_TRUE(image != nullptr && image->sprite != nullptr) << path;
    EXPECT_FALSE(image->sprite->placeholder) << path;
  }
}

}  // namespace
