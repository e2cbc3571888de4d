/*
 * Runs the mailbox as two kinds of request to the network manager. Show asks for the list, and its
 * answer fills listData, from which SetData rebuilds the rows. A row's get button leads to
 * GetReward, whose answer removes the mail, redraws the list, credits the reward and saves. Each
 * request remembers the generation it was sent under, and InitData and OnDisable raise that
 * number, so a late answer can be told from a current one.
 */
#include "popups/PopupMailBox.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "data/DataManager.h"
#include "data/Preference.h"
#include "data/RewardManager.h"
#include "data/eDataType.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Engine.h"
#include "popups/PopupMailBoxItem.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "screen/lobby/LobbyTop.h"
#include "screen/lobby/LobbyUI.h"
#include "server/NetworkManager.h"

using engine::Vector2;

namespace {

constexpr Vector2 kPanelSize{660, 1080};

void RefreshLobby() {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->Refresh();
}

}  // namespace

PopupBase* PopupMailBox::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "MailBox", kPanelSize);
  auto* popup = panel->AddComponent<PopupMailBox>();
  popup->InitPopup(ePopupType::MailBox, eAnimType::Bubble);
  PopupStyle::CreateTitleBar(panel, LanguageID::COMMON_MAIL_BOX);
  popup->trItemParent = engine::Ref<engine::Node>(PopupWidgets::CreateList(panel, "List", {0, 20}, {620, 860}));
  engine::Text* empty = PopupStyle::CreateLabel(panel, "Empty", {0, 20}, {560, 80}, 32.0f, PopupStyle::kHintText,
                                                engine::TextAnchor::MiddleCenter);
  PopupStyle::SetText(empty, LanguageID::COMMON_MAIL_BOX_EMPTY);
  popup->goEmpty = engine::Ref<engine::Node>(empty->GetNode());
  // Hidden until SetData knows the list is empty, so the notice does not show while the first
  // answer is awaited.
  empty->GetNode()->SetActive(false);
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -470}, {280, 86}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  engine::Ref<PopupMailBox> self(popup);
  close->onClick.Add([self] {
    if (PopupMailBox* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupMailBox::RemapRefs(const engine::CloneMap& map) {
  PopupBase::RemapRefs(map);
  map.Remap(trItemParent);
  map.Remap(goEmpty);
  for (auto& item : listItem) map.Remap(item);
}

void PopupMailBox::Show() {
  PopupBase::Show();
  // Comes after the base Show because InitData may hide the popup again when there is no network
  // manager.
  InitData();
}

// Raising the generation cuts off requests still in flight, and clearing claiming lets the next
// opening claim even if an old claim was never answered.
void PopupMailBox::OnDisable() {
  ++generation;
  claiming = false;
  PopupBase::OnDisable();
}

void PopupMailBox::InitData() {
  NetworkManager* network = NetworkManager::Instance();
  if (!network) {
    PopupManager::Hide(popupType);
    return;
  }
  const uint32_t asked = ++generation;
  claiming = false;
  engine::Ref<PopupMailBox> self(this);
  network->GetPostBox([self, asked](NetworkState state, std::optional<PostBoxInfo> info) {
    PopupMailBox* popup = self.Get();
    if (!popup) return;
    // Any state but NORMAL, or an answer without a body, counts as a failure; info is read only
    // when this holds.
    const bool ok = state == NetworkState::NORMAL && info.has_value();
    popup->OnListReply(asked, ok, ok ? std::move(info->list) : std::vector<PostBoxData>{});
  });
}

void PopupMailBox::OnListReply(uint32_t asked, bool ok, std::vector<PostBoxData> list) {
  // For example, an opening asks under generation 1, closing raises it to 2 and reopening to 3.
  // The first answer still carries 1 and is dropped, though the popup is shown again.
  if (asked != generation || !IsShown()) {
    base::Log::Info("Mailbox: a list answer for a closed opening is dropped");
    return;
  }
  if (!ok) {
    PopupManager::Hide(popupType);
    return;
  }
  listData = std::move(list);
  SetData();
}

void PopupMailBox::ClearItems() {
  for (auto& item : listItem) {
    if (PopupMailBoxItem* row = item.Get()) GetEngine()->DestroyImmediate(row->GetNode());
  }
  listItem.clear();
}

void PopupMailBox::SetData() {
  ClearItems();
  if (engine::Node* parentNode = trItemParent.Get()) {
    for (const PostBoxData& mail : listData) {
      PopupMailBoxItem* row = PopupMailBoxItem::Build(parentNode, "Mail" + std::to_string(listItem.size()));
      row->SetData(this, mail);
      listItem.emplace_back(row);
    }
  }
  if (goEmpty) goEmpty->SetActive(listData.empty());
  // Stores the number of mails, not just a yes or no. The cap keeps the cast from turning a huge
  // size into a negative number.
  Preference::SavePreference(Pref::EXIST_POST, static_cast<int32_t>(std::min<size_t>(listData.size(), INT32_MAX)));
  RefreshLobby();
}

// Starts one claim at a time. The disabled buttons are not switched back on later: success
// rebuilds the rows with new buttons, and failure closes the popup.
void PopupMailBox::GetReward(const PostBoxData& data, std::optional<RewardData> rewardData) {
  NetworkManager* network = NetworkManager::Instance();
  if (!network || claiming) return;
  claiming = true;
  for (auto& item : listItem) {
    if (PopupMailBoxItem* row = item.Get()) row->SetInteractable(false);
  }
  const uint32_t asked = generation;
  engine::Ref<PopupMailBox> self(this);
  // The reward is moved into the callback because the row that asked may be destroyed before the
  // answer comes.
  network->GetPostBoxReward(
      data.post_id, [self, asked, reward = std::move(rewardData)](NetworkState state, std::optional<PostBoxReward> r) {
        const bool ok = state == NetworkState::NORMAL && r.has_value();
        // Gone with a restart: the managers that would credit it went too.
        if (PopupMailBox* popup = self.Get()) popup->OnClaimReply(asked, ok, ok ? r->post_id : 0, reward);
      });
}

// Splits the answer by whether the opening that asked is still shown. An old answer leaves the
// claiming flag, list and rows of a newer opening alone, and an old failure does nothing at all.
void PopupMailBox::OnClaimReply(uint32_t asked, bool ok, int32_t postId, const std::optional<RewardData>& reward) {
  const bool current = asked == generation && IsShown();
  if (current) claiming = false;
  if (!ok) {
    if (current) PopupManager::Hide(popupType);
    return;
  }
  if (current) {
    // The mail to drop is found by the id in the server's answer.
    std::erase_if(listData, [postId](const PostBoxData& mail) { return mail.post_id == postId; });
    SetData();
  } else {
    // Closed meanwhile: the mail is gone from the server, so its reward is still paid.
    base::Log::Info("Mailbox: a claim granted after the popup closed is credited");
  }
  // A mail claimed without a reward skips this step but is still removed and followed by a save.
  if (reward) {
    if (RewardManager* rewards = RewardManager::Instance()) rewards->GetMailReward(*reward);
  }
  // Saved after the reward is credited, so the save includes it.
  if (DataManager* data = DataManager::Instance()) data->SaveData(eDataType::ESSENTIAL);
  if (LobbyTop* top = LobbyUI::Top()) top->Refresh();
}
