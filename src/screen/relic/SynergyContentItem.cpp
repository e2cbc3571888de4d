/*
 * Builds one synergy row, binds it to a set bonus and pays its jewels on release. Build fixes the
 * number of item cards; SetData stores the bonus id and draws. UpdateData gathers the set's
 * equipment through SetItems, fills the cards and texts and shows one of three button faces that
 * share a place. A tap tests the state again, marks the bonus as activated, pays the reward, then
 * asks for a save and a refresh of the relic tab.
 */
#include "screen/relic/SynergyContentItem.h"

#include "base/Format.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/RewardManager.h"
#include "data/SoundManager.h"
#include "data/Util.h"
#include "data/records/EquipData.h"
#include "data/records/RewardData.h"
#include "data/spec/EquipMetaData.h"
#include "data/spec/SetBonusMetaData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/PopupOpener.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyTabRelicContent.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;
using engine::TextAnchor;

namespace {

// Rarity 1 and values outside 2 to 6 read as the normal grade.
LanguageID RarityWord(int32_t rarity) {
  switch (rarity) {
    case 2: return LanguageID::COMMON_GRADE_RARE;
    case 3: return LanguageID::COMMON_GRADE_UNIQUE;
    case 4: return LanguageID::COMMON_GRADE_HERO;
    case 5: return LanguageID::COMMON_GRADE_LEGENDARY;
    case 6: return LanguageID::COMMON_GRADE_EPIC;
    default: return LanguageID::COMMON_GRADE_NORMAL;
  }
}

// A type without a case falls through to the empty id, which Stat prints as no name at all.
LanguageID StatName(eSetBonusType type) {
  switch (type) {
    case eSetBonusType::ATTACK_SPD: return LanguageID::STAT_ATTACK_SPD;
    case eSetBonusType::ATTACK_RATE: return LanguageID::STAT_ATTACK;
    case eSetBonusType::CRIT_DMG: return LanguageID::STAT_CRIT_DMG;
    case eSetBonusType::GOLD: return LanguageID::STAT_GOLD;
    case eSetBonusType::EXP: return LanguageID::STAT_EXP;
    case eSetBonusType::HP: return LanguageID::STAT_HEALTH;
    case eSetBonusType::HP_REGEN: return LanguageID::STAT_HEALTH_REGEN;
    case eSetBonusType::SKILL_DMG: return LanguageID::STAT_SKILL_DMG;
    case eSetBonusType::MANA: return LanguageID::STAT_MANA;
    case eSetBonusType::MANA_REGEN: return LanguageID::STAT_MANA_REGEN;
  }
  return LanguageID{};
}

// A state face of the release button; the not-yet and active faces take the tap.
Node* StateButton(Node* root, const char* name, engine::Color face, LanguageID label, SynergyContentItem* item,
                  bool clickable) {
  engine::Button* button = ScreenKit::Button(root, name, {250, -24}, {150, 76}, face, "", label);
  // The not-yet face gets the handler as well; OnClickRelease then turns the tap away through
  // IsRelease. The complete face has no handler and cannot be pressed.
  if (clickable) {
    button->onClick.Add([item] { item->OnClickRelease(); });
  } else {
    button->interactable = false;
  }
  return button->GetNode();
}

}  // namespace

// The card count is settled here and UpdateData adds none, so pass the size of the set that the
// row will show.
SynergyContentItem* SynergyContentItem::Build(Node* parent, const std::string& name, size_t cards) {
  Node* root = ScreenKit::Rect(parent, name, {}, {680, HEIGHT});
  root->AddComponent<engine::Image>()->color = ScreenKit::kPlate;
  auto* item = root->AddComponent<SynergyContentItem>();
  item->textTtile = Ref<engine::Text>(
      ScreenKit::Label(root, "Title", {-110, 64}, {420, 32}, 24, ScreenKit::kGold, TextAnchor::MiddleLeft));
  item->textStat = Ref<engine::Text>(
      ScreenKit::Label(root, "Stat", {-110, 34}, {420, 28}, 20, ScreenKit::kText, TextAnchor::MiddleLeft));
  for (size_t i = 0; i < cards; ++i) {
    // Cards run to the right in steps of 86: the first is centred at x -282, the fourth at -24.
    // Their names count from 1.
    item->listSynergyCard.emplace_back(
        SynergyNeedCard::Build(root, "Need" + std::to_string(i + 1), {-282.0f + 86.0f * static_cast<float>(i), -36}));
  }
  ScreenKit::Icon(root, "Jewel", "ui", "icon_jewel", {210, 46}, {34, 34});
  item->textRewardAmount = Ref<engine::Text>(
      ScreenKit::Label(root, "RewardAmount", {270, 46}, {90, 32}, 24, ScreenKit::kText, TextAnchor::MiddleLeft));
  item->goReleaseNotYetButton = Ref<Node>(
      StateButton(root, "NotYet", engine::Color::FromRgba(0x4A4E58FF), LanguageID::COMMON_RELEASE, item, true));
  item->goReleaseActiveButton = Ref<Node>(
      StateButton(root, "Release", engine::Color::FromRgba(0x2E6B3AFF), LanguageID::COMMON_RELEASE, item, true));
  item->goReleaseCompleteButton =
      Ref<Node>(StateButton(root, "Complete", ScreenKit::kButton, LanguageID::COMMON_COMPLETE, item, false));
  return item;
}

// Matches rarity and grade and does not ask whether an item is owned, so missing ones are listed
// too and can be shown veiled. The pointers lead into the player's vector and hold only until it
// changes.
std::vector<const EquipData*> SynergyContentItem::SetItems(const SetBonusMetaData& row) {
  std::vector<const EquipData*> items;
  if (const std::vector<EquipData>* equips = DataManager::Equip()) {
    for (const EquipData& equip : *equips) {
      const EquipMetaData* meta = equip.MetaData();
      if (meta && meta->rarity == row.rarity && meta->grade == row.grade) items.push_back(&equip);
    }
  }
  return items;
}

std::string SynergyContentItem::Title(const SetBonusMetaData& row) {
  std::string grade;
  // The printed number runs against the stored one: grade 1 prints 4 and grade 4 prints 1. Other
  // grades print no number.
  if (row.grade >= 1 && row.grade <= 4) {
    grade = base::Format(LanguageManager::Text(LanguageID::EQUIP_GRADE), 5 - row.grade);
  }
  return LanguageManager::Text(RarityWord(row.rarity)) + " " + grade + " " +
         LanguageManager::Text(LanguageID::COMMON_SYNERGY);
}

// The value is a fraction: 0.1 is written as 10%.
std::string SynergyContentItem::Stat(const SetBonusMetaData& row) {
  const LanguageID name = StatName(row.bonus_type);
  return base::Format("({0}{1}% {2})", name == LanguageID{} ? std::string() : LanguageManager::Text(name),
                      row.value * 100.0f, LanguageManager::Text(LanguageID::COMMON_INCREASE));
}

void SynergyContentItem::SetData(LobbyTabRelicContent* _parent, const SetBonusData& _data) {
  parent = Ref<LobbyTabRelicContent>(_parent);
  setBonusId = _data.id;
  UpdateData();
}

SetBonusData* SynergyContentItem::Data() const {
  if (std::vector<SetBonusData>* bonuses = DataManager::SetBonus()) {
    for (SetBonusData& bonus : *bonuses) {
      if (bonus.id == setBonusId) return &bonus;
    }
  }
  return nullptr;
}

// Tells whether the data rules allow the release, without looking at `activated` here; IsRelease
// adds that test and is the one to ask before paying.
bool SynergyContentItem::CanRelease() const {
  const SetBonusData* data = Data();
  return data != nullptr && DataManager::CanReleaseSetBonus(*data);
}

bool SynergyContentItem::IsRelease() const {
  const SetBonusData* data = Data();
  return data != nullptr && !data->activated && CanRelease();
}

void SynergyContentItem::UpdateData() {
  const SetBonusData* data = Data();
  const SetBonusMetaData* row = data ? data->MetaData() : nullptr;
  if (row == nullptr) return;
  const std::vector<const EquipData*> items = SetItems(*row);
  // Bounded by both lists: items beyond the built cards are not drawn, and cards beyond the items
  // keep what they had.
  for (size_t i = 0; i < items.size() && i < listSynergyCard.size(); ++i) {
    if (SynergyNeedCard* card = listSynergyCard[i].Get()) card->SetData(*items[i]);
  }
  ScreenKit::SetText(textRewardAmount.Get(), "x" + Util::GetThousandCommaText(row->rwd));
  ScreenKit::SetText(textTtile.Get(), Title(*row));
  ScreenKit::SetText(textStat.Get(), Stat(*row));
  // Read once for both faces, so exactly one of the three is on: complete when activated, else
  // release or not yet.
  const bool can = CanRelease();
  ScreenKit::SetActive(goReleaseNotYetButton.Get(), !data->activated && !can);
  ScreenKit::SetActive(goReleaseActiveButton.Get(), !data->activated && can);
  ScreenKit::SetActive(goReleaseCompleteButton.Get(), data->activated);
}

void SynergyContentItem::OnClickRelease() {
  SetBonusData* data = Data();
  RewardManager* rewards = RewardManager::Instance();
  // Everything that the payment needs is tested before the record changes, so a missing reward
  // manager cannot leave a bonus activated but unpaid.
  if (data == nullptr || data->MetaData() == nullptr || !IsRelease() || rewards == nullptr) return;
  // From here on IsRelease is false, so a second tap does not pay the jewels again.
  data->activated = true;
  std::vector<RewardData> list{RewardData(eRewardType::JEWEL, 0, data->MetaData()->rwd)};
  rewards->SaveRewards(list);
  PopupOpener::ShowRewards(list, eRewardLocation::NONE);
  // Comes after the flag and the reward are both in place, so the save it asks for can hold the
  // two together.
  if (LobbyTabRelicContent* panel = parent.Get()) panel->SetNeedSave();
  if (LobbyUI* lobby = LobbyUI::Instance()) {
    lobby->UpdateRedDot();
    lobby->Refresh(eLobbyTabType::RELIC, false);
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
