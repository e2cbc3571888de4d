/*
 * Shows a scrolling notice and, on request, opens a prefilled mail through a mailto link. Build
 * lays out the sections and buttons, and OnEnable recomputes the content height and then scrolls
 * to the start. A refund click goes to SendRefund, which joins the address, an escaped subject and
 * an escaped body into one link. The address lives in one static string that the getter and
 * SetMailAddress share.
 */
#include "popups/PopupEnd.h"

#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "engine/Button.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Text.h"
#include "engine/Node.h"
#include "engine/UiBuilder.h"
#include "engine/VerticalLayoutGroup.h"
#include "platform/DeploymentSettings.h"
#include "platform/DeviceInfo.h"
#include "platform/UrlOpener.h"
#include "popups/ToastPop.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 1080};
constexpr float kScrollWidth = 560;

// The static is read from the settings on the first call only. Because a reference is returned,
// SetMailAddress writes to the same string; even when it is the first caller, the setting is
// loaded first and then replaced.
std::string& MailAddressSetting() {
  // The deployment settings' "support_mail" (TAVRIN_SUPPORT_MAIL overrides it).
  static std::string address = platform::DeploymentSettings::Get("support_mail");
  return address;
}

// Adds a heading and its text as two children of the content node, whose layout group stacks them
// in the order of the calls. The index only makes the node names distinct.
void AddSection(engine::Node* content, int index, LanguageID title, LanguageID body) {
  engine::Text* heading = engine::UiBuilder::CreateText(content, "Heading" + std::to_string(index), "", 32.0f,
                                                        PopupStyle::kTitleText, engine::TextAnchor::UpperLeft);
  // Neither text takes touches, so a drag that begins on the words can reach the scroll view.
  heading->raycastTarget = false;
  PopupStyle::SetText(heading, title);
  engine::Text* text = engine::UiBuilder::CreateText(content, "Text" + std::to_string(index), "", 28.0f,
                                                     PopupStyle::kBodyText, engine::TextAnchor::UpperLeft);
  text->raycastTarget = false;
  text->lineSpacing = 1.15f;
  PopupStyle::SetText(text, body);
}

}  // namespace

std::string PopupEnd::MAIL_ADDRESS() { return MailAddressSetting(); }

void PopupEnd::SetMailAddress(std::string address) { MailAddressSetting() = std::move(address); }

PopupBase* PopupEnd::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "End", kPanelSize);
  auto* popup = panel->AddComponent<PopupEnd>();
  popup->InitPopup(ePopupType::End, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_NOTICE);
  PopupStyle::CreateIcon(panel, "Emblem", "end_of_service_seal", {0, 400}, {92, 92});
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Info", {0, 308}, {590, 96}, 28.0f, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_END_INFO);

  PopupStyle::CreateInset(panel, "NoticeBox", {0, -60}, {kScrollWidth + 28, 580});
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(panel, "Notice", {kScrollWidth, 556}, true, {0, -60});
  scroll->GetNode()->GetComponent<engine::Image>()->color = engine::Color::Clear();
  engine::Node* content = scroll->content->GetNode();
  auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {8, 8, 12, 20};
  layout->spacing = 12;
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  // The content takes the height its sections ask for. Without this it would keep a fixed height
  // and the scroll range would not follow the length of the text.
  content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  AddSection(content, 1, LanguageID::END_TITLE_1, LanguageID::END_CONTENT_1);
  AddSection(content, 2, LanguageID::END_TITLE_2, LanguageID::END_CONTENT_2);
  AddSection(content, 3, LanguageID::END_TITLE_3, LanguageID::END_CONTENT_3);
  AddSection(content, 4, LanguageID::END_TITLE_4, LanguageID::END_CONTENT_4);
  popup->scrollEnd = engine::Ref<engine::ScrollRect>(scroll);
  popup->fitterRefresh = engine::Ref<engine::RectTransform>(scroll->content.Get());

  engine::Button* refund =
      PopupStyle::CreateButton(panel, "Refund", {-148, -438}, {270, 104}, PopupStyle::ButtonKind::Neutral);
  PopupStyle::SetText(PopupStyle::ButtonLabel(refund), LanguageID::COMMON_REFUND_REQUEST);
  PopupStyle::ButtonLabel(refund)->fontSize = 34.0f;
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {148, -438}, {270, 104}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  PopupStyle::ButtonLabel(close)->fontSize = 34.0f;
  engine::Ref<PopupEnd> self(popup);
  refund->onClick.Add([self] {
    if (PopupEnd* p = self.Get()) p->OnClickRefundRequest();
  });
  close->onClick.Add([self] {
    if (PopupEnd* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupEnd::OnEnable() {
  // The layout is rebuilt at once so that the content has its final height before the delayed
  // scroll below uses it.
  if (fitterRefresh) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(fitterRefresh.Get());
  engine::Ref<PopupEnd> self(this);
  // The scroll waits 0.1 s and runs on real time, so it also works while game time is stopped. The
  // Ref covers a popup destroyed during the wait.
  Invoke(
      0.1,
      [self] {
        if (PopupEnd* p = self.Get(); p && p->scrollEnd) p->scrollEnd->SetVerticalNormalizedPosition(1.0f);
      },
      engine::TimeMode::Real);
}

void PopupEnd::OnClickRefundRequest() {
  SendRefund();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Without user data the nickname is empty and the uid is "0", so a mail can still be made.
// Nickname "A&B" with uid 7 becomes "A%26B%20%2F%207"; unescaped, the "&" would end the subject.
std::string PopupEnd::GetRequestTitle() const {
  const UserData* user = DataManager::User();
  const std::string nick = user ? user->nickName : std::string();
  const std::string uid = user ? std::to_string(user->uid) : std::string("0");
  return EscapeURL(nick + " / " + uid);
}

std::string PopupEnd::GetRequestContent() const {
  const UserData* user = DataManager::User();
  const std::string nick = user ? user->nickName : std::string();
  const std::string uid = user ? std::to_string(user->uid) : std::string("0");
  std::string body = LanguageManager::Text(LanguageID::MSG_REFUND_INFO);
  body += " \n\n\n\n********\n";
  body += "UID : " + uid + "\n\n";
  body += "NickName : " + nick + "\n\n";
  body += "Device Model : " + platform::DeviceInfo::DeviceModel() + "\n\n";
  body += "Device OS : " + platform::DeviceInfo::OperatingSystem() + "\n\n";
  body += "********";
  // The body is escaped once, as a whole. Escaping a part beforehand would turn its "%" into "%25"
  // here.
  return EscapeURL(body);
}

std::string PopupEnd::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Three characters per byte is the largest possible result, so the string does not grow again in
  // the loop.
  out.reserve(text.size() * 3);
  // Bytes are read as unsigned, which keeps c >> 4 within 0 to 15 for non-ASCII text. "é" is the
  // bytes C3 A9 in UTF-8 and comes out as "%C3%A9".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

void PopupEnd::SendRefund() {
  // Only the subject and body are escaped; escaping the finished link would also encode the "?",
  // "&" and "=" that separate its fields.
  const std::string url =
      "mailto:" + MAIL_ADDRESS() + "?subject=" + GetRequestTitle() + "&body=" + GetRequestContent();
  if (!platform::UrlOpener::Open(url)) {
    base::Log::Warning("PopupEnd: the refund mail could not be opened");
    ToastPop::Show(LanguageID::MSG_LINK_NOT_OPENED);
  }
}
