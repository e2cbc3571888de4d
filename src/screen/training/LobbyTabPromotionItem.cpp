/*
 * Builds one row of the class ladder, fills it and opens the promotion popup from it. Build makes
 * the nodes once and keeps Refs to the parts that change; InitData has to run afterwards, looks up
 * the row's spec and picks one of three states by comparing type with the player's classLevel. The
 * click handler repeats that comparison on the current user data before it shows the popup,
 * because the row may have been drawn at an earlier level.
 */
#include "screen/training/LobbyTabPromotionItem.h"

#include <string>

#include "base/Format.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/ImageManager.h"
#include "data/SoundManager.h"
#include "data/SpecDataManager.h"
#include "data/ePromotionType.h"
#include "data/records/UserData.h"
#include "data/spec/ClassUpMetaData.h"
#include "engine/Button.h"
#include "popups/PopupManager.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"

using engine::Color;
using engine::Node;
using engine::Ref;

// The button, the complete label and the lock icon share the position x 258, so the row only makes
// sense once InitData has left a single one of them showing.
LobbyTabPromotionItem* LobbyTabPromotionItem::Build(Node* list, int32_t type) {
  Node* row = ScreenKit::Rect(list, "Class" + std::to_string(type), {}, {680, 96});
  ScreenKit::Plate(row, "Bg", {}, {680, 96}, ScreenKit::kPlate);
  auto* item = row->AddComponent<LobbyTabPromotionItem>();
  item->type = type;
  item->imageIcon = Ref<engine::Image>(ScreenKit::Icon(row, "Icon", "common", "promotion", {-290, 0}, {72, 72}));
  item->textName = Ref<engine::Text>(
      ScreenKit::Label(row, "Name", {-110, 24}, {260, 32}, 24, ScreenKit::kGold, engine::TextAnchor::MiddleLeft));
  item->textInfo = Ref<engine::Text>(ScreenKit::Label(row, "Info", {-110, -20}, {260, 28}, 18, ScreenKit::kText,
                                                      engine::TextAnchor::MiddleLeft));
  item->textAttack = Ref<engine::Text>(ScreenKit::Label(row, "Attack", {100, 20}, {160, 28}, 19, ScreenKit::kText,
                                                        engine::TextAnchor::MiddleLeft));
  item->textHp = Ref<engine::Text>(
      ScreenKit::Label(row, "Hp", {100, -20}, {160, 28}, 19, ScreenKit::kText, engine::TextAnchor::MiddleLeft));
  Ref<LobbyTabPromotionItem> self(item);
  engine::Button* button = ScreenKit::Button(row, "Promotion", {258, 0}, {150, 76}, Color::FromRgba(0x2E6B3AFF), "",
                                             LanguageID::COMMON_PROMOTION);
  // The handler holds a Ref instead of the raw pointer, so a click that arrives after the row is
  // gone finds null and does nothing.
  button->onClick.Add([self] {
    if (LobbyTabPromotionItem* i = self.Get()) i->OnClickPromotion();
  });
  item->goPromotionButton = Ref<Node>(button->GetNode());
  engine::Text* done = ScreenKit::Label(row, "Complete", {258, 0}, {150, 40}, 20, Color::FromRgba(0x8BE08BFF));
  ScreenKit::SetText(done, LanguageID::COMMON_COMPLETE);
  item->goPromotionComplete = Ref<Node>(done->GetNode());
  Node* lock = ScreenKit::Cover(row, "Lock", Color::FromRgba(0x05070BA8));
  ScreenKit::Icon(lock, "Icon", "ui", "icon_lock", {258, 0}, {40, 40});
  item->goLock = Ref<Node>(lock);
  return item;
}

void LobbyTabPromotionItem::InitData() {
  const SpecDataManager* spec = SpecDataManager::Instance();
  // The row type counts from 0 but the spec is looked up by class level, so type 0 reads class 1.
  // Without a spec the whole row is hidden.
  data = spec ? spec->GetClassUpMetaData(type + 1) : nullptr;
  if (data == nullptr) {
    GetNode()->SetActive(false);
    return;
  }
  ScreenKit::SetText(textName.Get(), data->GetName());
  ScreenKit::SetText(textInfo.Get(), base::Format(ScreenKit::Text(LanguageID::MSG_PROMOTION_INFO), data->recommend_stage));
  ScreenKit::SetText(textAttack.Get(), ScreenKit::Text(LanguageID::STAT_ATTACK) + " x" + base::Format("{0}", data->multiple));
  ScreenKit::SetText(textHp.Get(), ScreenKit::Text(LanguageID::STAT_HEALTH) + " x" + base::Format("{0}", data->multiple));
  if (const ImageManager* images = ImageManager::Instance(); images && imageIcon) {
    imageIcon->sprite = images->GetPromotionIcon(static_cast<ePromotionType>(type));
  }
  const UserData* user = DataManager::User();
  const int32_t classLevel = user ? user->classLevel : 0;
  // Exactly one of the three tests holds. With classLevel 2, rows 0 and 1 are complete, row 2 has
  // the button and row 3 is locked. Without a user the level counts as 0, so row 0 has the button.
  ScreenKit::SetActive(goPromotionButton.Get(), type == classLevel);
  ScreenKit::SetActive(goPromotionComplete.Get(), type < classLevel);
  ScreenKit::SetActive(goLock.Get(), type > classLevel);
}

void LobbyTabPromotionItem::OnClickPromotion() {
  if (InGameManager::BattleMode() != eBattleMode::Stage) {
    ToastPop::Show(LanguageID::MSG_NOT_CHALLENGE);
    return;
  }
  // The button shows only on the next step; the action makes the lock cover's test too.
  const UserData* user = DataManager::User();
  if (user == nullptr || user->classLevel != type) {
    ToastPop::Show(LanguageID::MSG_LOCKED_CONTENT);
    return;
  }
  PopupManager::Show(ePopupType::Promotion);
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// A new Ref field has to be added here too, or a cloned row would keep pointing at the source
// row's nodes. The data pointer is left out because it refers to spec data, not to a node.
void LobbyTabPromotionItem::RemapRefs(const engine::CloneMap& map) {
  for (auto* r : {&textName, &textInfo, &textAttack, &textHp}) map.Remap(*r);
  map.Remap(imageIcon);
  for (auto* r : {&goPromotionButton, &goPromotionComplete, &goLock}) map.Remap(*r);
}
