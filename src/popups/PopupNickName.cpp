/*
 * Asks the player for a nickname, has it accepted by the server and then stores it. A press on
 * confirm goes through SaveNickName, which trims and checks the text and passes it to a
 * replaceable sender; the answer comes back to OnSaveResult. Only an accepted name is written to
 * the user data, saved and followed by the SaveComplete callback. One request runs at a time,
 * guarded by isSending.
 */
#include "popups/PopupNickName.h"

#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/ToastPop.h"
#include "server/NetworkManager.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{640, 620};

// The default sender. With no NetworkManager it answers false at once, before returning; otherwise
// the answer comes through the callback. True needs both a NORMAL state and the server's
// acceptance, so a refused name and a failed request look the same to the caller.
void SendToServer(const std::string& nickname, std::function<void(bool)> onResult) {
  NetworkManager* network = NetworkManager::Instance();
  if (!network) {
    onResult(false);
    return;
  }
  network->ChangeNickName(nickname, [onResult](NetworkState state, bool accepted) {
    onResult(state == NetworkState::NORMAL && accepted);
  });
}

engine::InputField* CreateInput(engine::Node* panel) {
  engine::Node* node = engine::UiBuilder::CreateRect(panel, "Input", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {540, 100});
  node->AddComponent<engine::Image>()->color = PopupStyle::kFrameGold;
  // Inset by 8 in all, which leaves 532 by 92 of the 540 by 100 frame and shows a gold border 4
  // wide.
  engine::Node* fill = engine::UiBuilder::CreateRect(node, "Fill", {0, 0}, {1, 1}, {}, {-8, -8});
  auto* fillImage = fill->AddComponent<engine::Image>();
  fillImage->color = PopupStyle::kBodyInset;
  // The fill and both texts let presses through, so they land on the frame image, on the node that
  // carries the InputField.
  fillImage->raycastTarget = false;
  engine::Text* placeholder = engine::UiBuilder::CreateText(node, "Placeholder", "", 34.0f, PopupStyle::kHintText,
                                                            engine::TextAnchor::MiddleCenter);
  placeholder->raycastTarget = false;
  PopupStyle::SetText(placeholder, LanguageID::COMMON_NICK_NAME);
  engine::Text* text = engine::UiBuilder::CreateText(node, "Text", "", 36.0f, engine::Color::White(),
                                                     engine::TextAnchor::MiddleCenter);
  text->raycastTarget = false;
  // A nickname stays on one line, however long the typed text gets.
  text->wrap = false;
  PopupStyle::SetText(text, std::string());
  engine::RectTransform::Of(text->GetNode())->sizeDelta = {-32, 0};
  auto* input = node->AddComponent<engine::InputField>();
  input->textComponent = engine::Ref<engine::Text>(text);
  input->placeholder = engine::Ref<engine::Graphic>(placeholder);
  input->targetGraphic = engine::Ref<engine::Graphic>(node->GetComponent<engine::Image>());
  return input;
}

}  // namespace

// A static inside the function is set up on first use, so the sender is ready even when other
// static objects ask for it during start-up.
PopupNickName::NickNameSender& PopupNickName::Sender() {
  static NickNameSender sender = &SendToServer;
  return sender;
}

// Swaps the sender for all nickname popups and returns the former one, so the caller can put it
// back later. An empty function restores SendToServer, which keeps Sender() callable at all times.
PopupNickName::NickNameSender PopupNickName::SetNickNameSender(NickNameSender sender) {
  NickNameSender previous = Sender();
  Sender() = sender ? std::move(sender) : NickNameSender(&SendToServer);
  return previous;
}

PopupBase* PopupNickName::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "NickName", kPanelSize);
  auto* popup = panel->AddComponent<PopupNickName>();
  popup->InitPopup(ePopupType::NickName, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_NICK_NAME_TITLE);
  PopupStyle::CreateIcon(panel, "Crest", "nickname_crest", {0, 186}, {96, 96});
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Info", {0, 118}, {560, 52}, 32.0f, PopupStyle::kBodyText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_NICKNAME_INFO);
  popup->inputNickName = engine::Ref<engine::InputField>(CreateInput(panel));
  PopupStyle::SetText(PopupStyle::CreateLabel(panel, "Help", {0, -54}, {540, 80}, 26.0f, PopupStyle::kHintText,
                                              engine::TextAnchor::MiddleCenter),
                      LanguageID::MSG_NICKNAME_HELP);
  engine::Button* confirm =
      PopupStyle::CreateButton(panel, "Confirm", {0, -200}, {320, 104}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(confirm), LanguageID::COMMON_CONFIRM);
  engine::Ref<PopupNickName> self(popup);
  confirm->onClick.Add([self] {
    if (PopupNickName* p = self.Get()) p->OnClickSave();
  });
  return popup;
}

void PopupNickName::Show() { PopupBase::Show(); }

void PopupNickName::OnClickSave() {
  SaveNickName();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PopupNickName::SaveNickName() {
  // Trimmed before the checks, so a name of blanks counts as empty and the stored name has no
  // blanks around it. A missing input field reads as empty too.
  const std::string name = Util::TrimWhiteSpace(inputNickName ? inputNickName->text() : std::string());
  if (name.empty()) {
    ToastPop::Show(LanguageID::MSG_PUT_YOUR_NICKNAME);
    return;
  }
  // Without a LanguageManager this check is skipped and the sender's answer alone decides.
  if (const LanguageManager* language = LanguageManager::Instance(); language && !language->CanUseNick(name)) {
    ToastPop::Show(LanguageID::MSG_NOT_ALLOWED);
    return;
  }
  // Comes after the text checks, so a bad name still gets its toast while a request is under way,
  // but no second request starts.
  if (isSending) return;
  // Set before the call because the sender may answer at once. Set afterwards, it would overwrite
  // the reset in OnSaveResult and block every later try.
  isSending = true;
  engine::Ref<PopupNickName> self(this);
  // The name is captured by value: what gets saved is the name that was sent, even if the field is
  // edited meanwhile.
  Sender()(name, [self, name](bool accepted) {
    // Gone with a restart: the answer has no one to go to.
    if (PopupNickName* popup = self.Get()) popup->OnSaveResult(name, accepted);
  });
}

void PopupNickName::OnSaveResult(const std::string& name, bool accepted) {
  // Reset for both outcomes, so after a refusal the popup stays open and the player can try
  // another name.
  isSending = false;
  if (!accepted) {
    ToastPop::Show(LanguageID::MSG_ALEADY_EXISTS);
    return;
  }
  // The new name must be in the user data before SaveData writes it out.
  if (UserData* user = DataManager::User()) user->nickName = name;
  if (DataManager* data = DataManager::Instance()) data->SaveData(eDataType::User);
  PopupManager::Hide(popupType);
  // Runs a copy, since the callback may replace SaveComplete or destroy this popup while it is
  // still running.
  if (std::function<void()> complete = SaveComplete) complete();
}
