// The nickname popup against a stand-in server, and the end-of-service notice's refund mail.
// Both are photographed into the build tree.
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "data/DataManager.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlOpener.h"
#include "popups/PopupEnd.h"
#include "popups/ToastPop.h"
#include "tests/support/RecordingNetworkManager.h"

namespace {

using T = ePopupType;

const std::string kShots = std::string(TAVRIN_BUILD_DIR) + "/screenshots/popups/";

// Runs the popups on a real DataManager but with a recording network and a nickname sender that
// holds its answer back. A test can thus decide what happens between the press and the answer.
class AccountPopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    auto* network = Find("Services")->AddComponent<RecordingNetworkManager>();
    network->uidValue = 7301;
    // Keeps what would be uploaded as JSON text. The result callback is not called, so no save is
    // ever reported as finished.
    network->onSave = [this](SaveItemList items, SaveResultCallback) {
      for (const auto& item : items) uploads.push_back(base::ToJsonText(item->ToJson()));
    };
    data = Find("Services")->AddComponent<DataManager>();
    UserData user;
    user.uid = 7301;
    user.nickName = "";
    data->SetUserData(user);
    // Stores the name and the popup's callback instead of replying. The popup goes on waiting
    // until the test calls Answer.
    PopupNickName::SetNickNameSender([this](const std::string& name, std::function<void(bool)> answer) {
      sent.push_back(name);
      pending = std::move(answer);
    });
  }
  void TearDown() override {
    // The launcher is shared by all tests in the process, and a test's lambda may refer to its
    // local variables, so it is removed when the test ends.
    platform::UrlOpener::SetLauncher(nullptr);
    PopupTest::TearDown();
  }

  // Gives the text of the visible toast, or an empty string when none is shown. Comparing with ""
  // therefore checks that no toast is up.
  std::string ToastText() {
    engine::Node* toast = Find("Popup/Toast");
    if (!toast || !toast->activeInHierarchy()) return "";
    return toast->FindChild("Message")->GetComponent<engine::Text>()->text;
  }
  // The click gives the field the focus that typed text needs. The field is then emptied, or the
  // new text would be added to that of the previous try.
  void Type(const std::string& text) {
    ASSERT_TRUE(Click("Popup/NickName/Input"));
    auto* input = Find("Popup/NickName/Input")->GetComponent<engine::InputField>();
    input->SetText("");
    ASSERT_TRUE(host->GetUi().TypeText(text));
  }
  // The callback is moved out and pending cleared before the call. If the popup sends another name
  // from within the answer, its new callback is then not overwritten.
  void Answer(bool accepted) {
    ASSERT_TRUE(pending);
    auto answer = std::move(pending);
    pending = nullptr;
    answer(accepted);
  }

  DataManager* data = nullptr;
  std::vector<std::string> sent;
  std::vector<std::string> uploads;
  std::function<void(bool)> pending;
};

TEST_F(AccountPopupTest, NicknameChecksOnTheDeviceThenAsksTheServer) {
  int completions = 0;
  PopupManager::Show(T::NickName, false);
  PopupManager::GetPopup<PopupNickName>()->SaveComplete = [&completions] { ++completions; };
  Run(0.3);

  // The last row shows that the white space is cut before the name is compared: the forbidden word
  // between two ideographic spaces is still refused.
  struct Row {
    const char* typed;
    const char* toast;
  };
  // Blank is any Unicode white space: ideographic, no-break and em spaces too.
  for (const Row& r : {Row{"   ", "Please enter a nickname."}, Row{"\u3000\u3000", "Please enter a nickname."},
                       Row{"\u00a0 \u2003\t", "Please enter a nickname."},
                       Row{"\u3000ADMIN\u3000", "This nickname is not allowed."}}) {
    SCOPED_TRACE(r.typed);
    Type(r.typed);
    ASSERT_TRUE(Click("Popup/NickName/Confirm"));
    EXPECT_EQ(ToastText(), r.toast);
    EXPECT_TRUE(sent.empty());
  }

  // Taken: the toast, the popup stays for another try.
  Type("  Administrator ");  // only contains a forbidden word: the server decides
  ASSERT_TRUE(Click("Popup/NickName/Confirm"));
  ASSERT_TRUE(Click("Popup/NickName/Confirm"));  // pressed again before the answer: nothing sent
  // One entry after two presses, and without the spaces that were typed around the name.
  EXPECT_EQ(sent, std::vector<std::string>{"Administrator"});
  Answer(false);
  EXPECT_EQ(ToastText(), "This nickname is already taken.");
  EXPECT_EQ(PopupManager::TopType(), T::NickName);
  EXPECT_EQ(completions, 0);
  Run(0.3);
  ASSERT_TRUE(host->Screenshot(kShots + "nickname_taken.png"));

  // Free: kept, saved, closed, and the title goes on.
  Type("Jo & Co");
  ASSERT_TRUE(Click("Popup/NickName/Confirm"));
  Answer(true);
  EXPECT_EQ(DataManager::User()->nickName, "Jo & Co");
  // The count covers the whole test, so the refused name before it must not have uploaded
  // anything.
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_NE(uploads[0].find("Jo & Co"), std::string::npos);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(PopupManager::StackCount(), 0);
  Run(0.3);
  EXPECT_FALSE(Visible("Popup/NickName"));
}

TEST_F(AccountPopupTest, AnswerAfterTheGameRestartedIsDropped) {
  PopupManager::Show(T::NickName, false);
  Run(0.3);
  Type("Late");
  ASSERT_TRUE(Click("Popup/NickName/Confirm"));
  // Taken out by hand because it must outlive its popup: NewHost replaces the running game, and
  // the answer then has to notice that its target is gone.
  auto answer = std::move(pending);
  NewHost();
  answer(true);  // the popup it was for is gone: nothing happens, nothing crashes
  EXPECT_EQ(PopupManager::StackCount(), 0);
}

TEST_F(AccountPopupTest, NicknamePopupScreenshot) {
  PopupManager::Show(T::NickName, false);
  Run(0.3);
  Type("Sir Percival");
  Run(0.1);
  ASSERT_TRUE(host->Screenshot(kShots + "nickname.png"));
}

TEST_F(AccountPopupTest, RefundMailCarriesTheAccountAndEscapesIt) {
  // A space, an ampersand and a plus sign all have a meaning of their own in a mail link. Left as
  // they are, the ampersand would end the subject early.
  DataManager::User()->nickName = "Jo & Co+1";
  std::vector<std::string> opened;
  platform::UrlOpener::SetLauncher([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  PopupEnd::SetMailAddress("help@tavrinhold.test");
  PopupManager::Show(T::End, false);
  Run(0.3);
  ASSERT_TRUE(host->Screenshot(kShots + "end_of_service.png"));
  ASSERT_TRUE(Click("Popup/End/Refund"));
  ASSERT_EQ(opened.size(), 1u);
  const std::string& url = opened[0];
  const std::string subject = "?subject=Jo%20%26%20Co%2B1%20%2F%207301&body=";
  ASSERT_EQ(url.rfind("mailto:help@tavrinhold.test" + subject, 0), 0u) << url;
  // Skips the six characters of "&body=". The first match is the right one, since an ampersand in
  // the subject is written as %26.
  const std::string body = url.substr(url.find("&body=") + 6);
  EXPECT_EQ(body.find_first_of(" &?#+\n"), std::string::npos) << body;
  // Written out by hand: space %20, line break %0A, ':' %3A, '&' %26, '+' %2B, '*' %2A.
  EXPECT_NE(body.find("%20%0A%0A%0A%0A%2A%2A%2A%2A%2A%2A%2A%2A%0AUID%20%3A%207301%0A%0A"
                      "NickName%20%3A%20Jo%20%26%20Co%2B1%0A%0ADevice%20Model%20%3A%20"),
            std::string::npos)
      << body;
  // The last 30 characters are two line breaks, 6 characters, and eight asterisks, 24 characters.
  EXPECT_EQ(body.substr(body.size() - 30), "%0A%0A%2A%2A%2A%2A%2A%2A%2A%2A");
  // Read back with a decoder of its own, the whole body is the text as the Part lays it out.
  std::string decoded;
  // Turns each %XX back into one byte, so %2A becomes the asterisk with the value 42. A plus sign
  // is left alone, as it doesn't stand for a space in a mail link.
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '%' && i + 2 < body.size()) {
      decoded += static_cast<char>(std::stoi(body.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += body[i];
    }
  }
  EXPECT_EQ(decoded, language->GetText(LanguageID::MSG_REFUND_INFO) + " \n\n\n\n********\nUID : 7301\n\nNickName : Jo & Co+1" +
                         "\n\nDevice Model : " + platform::DeviceInfo::DeviceModel() + "\n\nDevice OS : " +
                         platform::DeviceInfo::OperatingSystem() + "\n\n********");
  // Letters beyond ASCII are escaped byte by byte from their UTF-8 form, so "ä" becomes the two
  // groups %C3%A4.
  EXPECT_EQ(PopupEnd::EscapeURL("ä é"), "%C3%A4%20%C3%A9");

  // A mail that cannot be opened tells the player.
  EXPECT_EQ(ToastText(), "");
  platform::UrlOpener::SetLauncher([](const std::string&) { return false; });
  ASSERT_TRUE(Click("Popup/End/Refund"));
  Run(0.1);
  EXPECT_EQ(ToastText(), language->GetText(LanguageID::MSG_LINK_NOT_OPENED));

  ASSERT_TRUE(Click("Popup/End/Close"));
  Run(0.3);
  EXPECT_FALSE(Visible("Popup/End"));
}

TEST_F(AccountPopupTest, EndNoticeScrollsBackToTheTopWhenOpenedAgain) {
  PopupManager::Show(T::End, false);
  Run(0.3);
  // The pointer is used again after the popup was hidden and shown. The popup keeps its nodes
  // between openings, so an old scroll position would stay unless the opening resets it to 1, the
  // top.
  auto* scroll = PopupManager::GetPopup<PopupEnd>()->scrollEnd.Get();
  ASSERT_NE(scroll, nullptr);
  scroll->SetVerticalNormalizedPosition(0.0f);
  PopupManager::Hide(T::End);
  Run(0.3);
  PopupManager::Show(T::End, false);
  Run(0.2);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

}  // namespace
