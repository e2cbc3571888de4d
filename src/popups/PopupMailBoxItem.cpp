/*
 * Builds one mail row, fills it from the server's record and turns a press on its get button into
 * a claim. SetData keeps a reference to the mailbox and a copy of the mail, and InitData works out
 * the texts, the reward cell and the payable flag from that copy. OnClickGet checks the flag and
 * the mailbox's state, then hands the mail and the cell's reward to the mailbox, which does the
 * talking to the server.
 */
#include "popups/PopupMailBoxItem.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/Format.h"
#include "base/Json.h"
#include "base/Log.h"
#include "data/SpecDataManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/eRewardType.h"
#include "popups/PopupMailBox.h"
#include "popups/PopupStyle.h"
#include "popups/PopupWidgets.h"
#include "popups/ToastPop.h"
#include "screen/cards/RewardUI.h"
#include "server/NetworkManager.h"

PopupMailBoxItem* PopupMailBoxItem::Build(engine::Node* parent, const std::string& name) {
  engine::Node* row = PopupWidgets::CreateRow(parent, name, {600, 156});
  auto* item = row->AddComponent<PopupMailBoxItem>();
  item->rewardUI = engine::Ref<RewardUI>(RewardUI::Build(row, "Reward", {-224, 0}, 116));
  item->textTitle = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      row, "Title", {10, 44}, {330, 44}, 30.0f, PopupStyle::kTitleText, engine::TextAnchor::MiddleLeft));
  item->textMsg = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      row, "Msg", {10, -2}, {330, 48}, 24.0f, PopupStyle::kBodyText, engine::TextAnchor::MiddleLeft));
  item->textTime = engine::Ref<engine::Text>(PopupStyle::CreateLabel(
      row, "Time", {10, -48}, {330, 36}, 22.0f, PopupStyle::kHintText, engine::TextAnchor::MiddleLeft));
  // Title and message can be of any length, so text too long for the 330 wide labels ends in an
  // ellipsis.
  for (engine::Text* text : {item->textTitle.Get(), item->textMsg.Get(), item->textTime.Get()}) {
    text->ellipsis = true;
  }
  engine::Button* get =
      PopupStyle::CreateButton(row, "Get", {224, 0}, {116, 80}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(get), LanguageID::COMMON_RECEIVE);
  PopupStyle::ButtonLabel(get)->fontSize = 26.0f;
  item->getButton = engine::Ref<engine::Button>(get);
  engine::Ref<PopupMailBoxItem> self(item);
  get->onClick.Add([self] {
    if (PopupMailBoxItem* p = self.Get()) p->OnClickGet();
  });
  return item;
}

void PopupMailBoxItem::RemapRefs(const engine::CloneMap& map) {
  for (auto* ref : {&textTitle, &textMsg, &textTime}) map.Remap(*ref);
  map.Remap(rewardUI);
  map.Remap(getButton);
  map.Remap(parent);
}

void PopupMailBoxItem::SetData(PopupMailBox* _parent, const PostBoxData& _data) {
  parent = engine::Ref<PopupMailBox>(_parent);
  data = _data;
  InitData();
}

void PopupMailBoxItem::InitData() {
  // Title and message come from the server: shown as typed, never as markup.
  PopupStyle::SetText(textTitle.Get(), PopupWidgets::PlainText(data.title));
  PopupStyle::SetText(textMsg.Get(), PopupWidgets::PlainText(data.desc));
  // Measured against the server's clock and cut to whole seconds, so 90.7 becomes 90. It is worked
  // out once when the row is filled; this class has no Update to count it down.
  const double left = static_cast<double>(data.expire_time) - NetworkManager::ServerNowSeconds();
  PopupStyle::SetText(textTime.Get(), Util::GetLeftTimeString(static_cast<int64_t>(std::trunc(left))));
  std::string typeName = data.reward_type;
  // Upper-cased so that "hero" finds HERO. The unsigned char parameter matters because
  // std::toupper is undefined for negative char values.
  std::transform(typeName.begin(), typeName.end(), typeName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // An empty or unknown type name becomes NONE.
  const eRewardType type = base::EnumFromName<eRewardType>(typeName).value_or(eRewardType::NONE);
  // NONE skips the IsPayable check, so a mail that is only a message can still be claimed and
  // cleared from the list.
  payable = type == eRewardType::NONE || IsPayable(RewardData(type, data.reward_id, data.reward_count));
  if (RewardUI* cell = rewardUI.Get()) {
    if (type != eRewardType::NONE && payable) {
      const RewardData reward(type, data.reward_id, data.reward_count);
      cell->SetData(&reward);
    } else {
      // A reward that cannot be paid shows no cell and no count.
      cell->SetData(nullptr);
    }
  }
}

// Every type needs a count above 0. A hero with a negative id passes without a table row, so HERO
// with id -1 and count 1 is payable; other heroes, equipment and books need their row, and fail
// when the spec tables are not there. The remaining types are judged by count alone.
bool PopupMailBoxItem::IsPayable(const RewardData& reward) {
  if (reward.count <= base::Decimal::Zero()) return false;
  const SpecDataManager* spec = SpecDataManager::Instance();
  switch (reward.type) {
    case eRewardType::HERO:
      return reward.rewardID < 0 || (spec != nullptr && spec->GetHeroMetaData(reward.rewardID) != nullptr);
    case eRewardType::EQUIP:
      return spec != nullptr && spec->GetEquipMetaData(reward.rewardID) != nullptr;
    case eRewardType::BOOK:
      return spec != nullptr && spec->GetBookMetaData(reward.rewardID) != nullptr;
    default:
      return true;
  }
}

void PopupMailBoxItem::SetInteractable(bool value) {
  if (engine::Button* button = getButton.Get()) button->interactable = value;
}

void PopupMailBoxItem::OnClickGet() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  PopupMailBox* box = parent.Get();
  // A press is dropped without a message when the mailbox is gone, is not taking input or already
  // has a claim waiting.
  if (!box || !box->TakesInput() || box->IsClaiming()) return;
  if (!payable) {
    // Claiming would delete the mail on the server and pay nothing: it is not asked.
    base::Log::Warning(base::Format("Mailbox: mail {0} carries a reward that cannot be paid (id {1} x{2}); not claimed",
                                    data.post_id, data.reward_id, data.reward_count));
    ToastPop::Show(LanguageID::MSG_MAIL_NOT_RECEIVABLE);
    return;
  }
  // Takes the reward from the cell, so what is credited is what the row shows. It is copied into
  // the optional because SetData on the mailbox destroys this row; a cell without data sends no
  // reward.
  const RewardData* reward = rewardUI ? rewardUI->Data() : nullptr;
  box->GetReward(data, reward ? std::optional<RewardData>(*reward) : std::nullopt);
}
