/*
 * Builds one floor row, shows whether the floor is open and starts its battle against payment.
 * SetData copies the floor's config row and fills the labels; UpdateData can then run again by
 * itself whenever the user's progress changes. Both entry buttons take the same path: CanEnter,
 * then the payment, then EnterBanditBattle, and each step runs only if the one before it
 * succeeded.
 */
#include "screen/dungeon/LobbyBanditItem.h"

#include <string>

#include "base/Format.h"
#include "battle/InGameManager.h"
#include "data/ConfigType.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/SoundManager.h"
#include "data/records/UserData.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "popups/ToastPop.h"
#include "screen/ScreenKit.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;
using engine::TextAnchor;

// Creates the row with its labels still unfilled, so SetData has to follow. The exception is the
// torch price, written here once because it is fixed at 1; it must match the UseTorch(1) in
// OnClickEnterTorch. The scroll price comes from the config and is set in UpdateData.
LobbyBanditItem* LobbyBanditItem::Build(Node* parent, const std::string& name) {
  Node* root = ScreenKit::Rect(parent, name, {}, {680, HEIGHT});
  root->AddComponent<engine::Image>()->color = ScreenKit::kPlate;
  auto* item = root->AddComponent<LobbyBanditItem>();
  item->textFloor = Ref<engine::Text>(
      ScreenKit::Label(root, "Floor", {-200, 18}, {240, 36}, 28, ScreenKit::kGold, TextAnchor::MiddleLeft));
  ScreenKit::Icon(root, "MedalIcon", "ui", "icon_medal", {-300, -24}, {30, 30});
  item->textMedal = Ref<engine::Text>(
      ScreenKit::Label(root, "Medal", {-200, -24}, {160, 30}, 22, ScreenKit::kText, TextAnchor::MiddleLeft));
  engine::Button* scroll = ScreenKit::Button(root, "EnterScroll", {110, 0}, {170, 84},
                                             engine::Color::FromRgba(0x2E6B3AFF), "", LanguageID{});
  ScreenKit::Icon(scroll->GetNode(), "Icon", "ui", "icon_scroll", {-44, 0}, {36, 36});
  item->textNeedScroll = Ref<engine::Text>(ScreenKit::Label(scroll->GetNode(), "Value", {22, 0}, {90, 36}, 26));
  scroll->onClick.Add([item] { item->OnClickEnterScroll(); });
  engine::Button* torch =
      ScreenKit::Button(root, "EnterTorch", {270, 0}, {130, 84}, engine::Color::FromRgba(0x7A3A22FF), "", LanguageID{});
  ScreenKit::Icon(torch->GetNode(), "Icon", "ui", "icon_torch", {-30, 0}, {36, 36});
  ScreenKit::SetText(ScreenKit::Label(torch->GetNode(), "Value", {20, 0}, {50, 36}, 26), std::to_string(1));
  torch->onClick.Add([item] { item->OnClickEnterTorch(); });
  Node* dim = ScreenKit::Cover(root, "Dimmed", engine::Color::FromRgba(0x05070BD0));
  item->textInfo = Ref<engine::Text>(ScreenKit::Label(dim, "Info", {80, 0}, {480, 36}, 24, ScreenKit::kText));
  item->goDimmed = Ref<Node>(dim);
  return item;
}

// The row is copied, so the item does not depend on the caller's object afterwards.
void LobbyBanditItem::SetData(const BanditMetaData& _data) {
  data = _data;
  UpdateData();
}

void LobbyBanditItem::UpdateData() {
  const DataManager* dm = DataManager::Instance();
  const UserData* user = DataManager::User();
  ScreenKit::SetText(textFloor.Get(), base::Format(LanguageManager::Text(LanguageID::COMMON_FLOOR), data.stage));
  ScreenKit::SetText(textMedal.Get(), base::Format("x{0}", data.rwd_cnt));
  // The hint names the floor below, the one to clear first: floor 4 asks for floor 3.
  ScreenKit::SetText(textInfo.Get(),
                     base::Format(LanguageManager::Text(LanguageID::MSG_BANDIT_UNLOCK), data.stage - 1));
  ScreenKit::SetText(textNeedScroll.Get(),
                     base::Format("{0}", dm ? dm->GetIntConfig(ConfigType::bandit_enter_scroll) : 0));
  // `bandit` is the highest floor open to the player: at 3, floors 1 to 3 are clear to see and
  // floor 4 upwards is dimmed. CanEnter repeats this test, so a change here belongs there too.
  ScreenKit::SetActive(goDimmed.Get(), user == nullptr || user->bandit < data.stage);
}

// Checks the raid's own lock before the floor's, so a player who fails both is told only about the
// raid. It returns false without a toast when the data is not there. Nothing is spent here, which
// lets both entries call it first.
bool LobbyBanditItem::CanEnter() const {
  const DataManager* dm = DataManager::Instance();
  const UserData* user = DataManager::User();
  if (dm == nullptr || user == nullptr) return false;
  const int32_t open = dm->GetIntConfig(ConfigType::bandit_open_stage);
  if (user->stage <= open) {
    ToastPop::Show(base::Format(LanguageManager::Text(LanguageID::MSG_STAGE_CLEAR_CONDITION), open));
    return false;
  }
  if (user->bandit < data.stage) {
    ToastPop::Show(base::Format(LanguageManager::Text(LanguageID::MSG_BANDIT_UNLOCK), data.stage - 1));
    return false;
  }
  return true;
}

void LobbyBanditItem::OnClickEnterScroll() {
  DataManager* dm = DataManager::Instance();
  if (dm == nullptr || !CanEnter()) return;
  // The amount is read from the same config value the button shows. UseScroll comes last of the
  // checks, so a closed floor costs no scrolls.
  if (!dm->UseScroll(dm->GetIntConfig(ConfigType::bandit_enter_scroll))) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_SCROLL);
    return;
  }
  EnterBanditBattle();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void LobbyBanditItem::OnClickEnterTorch() {
  DataManager* dm = DataManager::Instance();
  if (dm == nullptr || !CanEnter()) return;
  // As with the scrolls, the torch is taken only once the floor is known to be open.
  if (!dm->UseTorch(1)) {
    ToastPop::Show(LanguageID::MSG_NOT_ENOUGH_TORCH);
    return;
  }
  EnterBanditBattle();
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// Expects the entry to be paid already. The floor's data is handed over before EnterBattle, so
// that it is in place when the bandit battle starts.
void LobbyBanditItem::EnterBanditBattle() {
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SelectTab(eLobbyTabType::None);
  InGameManager::SetBanditBattleData(BanditBattleData(data));
  InGameManager::EnterBattle(eBattleMode::Bandit);
}
