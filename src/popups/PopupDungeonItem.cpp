/*
 * Builds one dungeon level row, fills it from the level's data and starts the battle when its
 * button is pressed. SetData stores the type and a copy of the data, and InitData writes the
 * texts, the background and the dimmer from them. CanPlayDimmed decides both whether the dimmer
 * shows and whether OnClickEnter goes on, so the picture and the action follow one rule.
 */
#include "popups/PopupDungeonItem.h"

#include <algorithm>
#include <cstdint>

#include "base/Format.h"
#include "battle/InGameManager.h"
#include "data/DataManager.h"
#include "data/LanguageManager.h"
#include "data/records/UserData.h"
#include "engine/Button.h"
#include "engine/SpriteLibrary.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "popups/ToastPop.h"
#include "screen/lobby/LobbyUI.h"

using engine::Node;
using engine::Ref;
using engine::TextAnchor;

PopupDungeonItem* PopupDungeonItem::Build(Node* parent, const std::string& name) {
  Node* root = engine::UiBuilder::CreateRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, HEIGHT});
  auto* bg = root->AddComponent<engine::Image>();
  auto* item = root->AddComponent<PopupDungeonItem>();
  item->imageBg = Ref<engine::Image>(bg);
  auto& library = engine::SpriteLibrary::Instance();
  // The index is both the dungeon type that InitData looks for and the number in the sprite name.
  for (int32_t t = 0; t < 3; ++t) {
    item->listItemBgData.push_back({t, library.Get("popup", "dungeon_row_" + std::to_string(t))});
  }
  auto label = [root](const char* n, engine::Vector2 pos, float size, engine::Color color) {
    return Ref<engine::Text>(PopupStyle::CreateLabel(root, n, pos, {330, 34}, size, color, TextAnchor::MiddleLeft));
  };
  item->textLevel = label("Level", {-110, 34}, 28, PopupStyle::kTitleText);
  item->textMonsterCount = label("MonsterCount", {-110, 0}, 22, PopupStyle::kBodyText);
  item->textCondition = label("Condition", {-110, -34}, 20, PopupStyle::kHintText);
  engine::Button* enter = PopupStyle::CreateButton(root, "Enter", {205, 0}, {160, 90}, PopupStyle::ButtonKind::Confirm);
  PopupStyle::SetText(PopupStyle::ButtonLabel(enter), LanguageID::COMMON_ENTER);
  enter->onClick.Add([item] { item->OnClickEnter(); });
  // The dimmer is stretched over the whole row and created after the button, so that it lies on
  // top of it.
  Node* dim = engine::UiBuilder::CreateRect(root, "Dimmed", {0, 0}, {1, 1}, {}, {0, 0});
  dim->AddComponent<engine::Image>()->color = engine::Color::FromRgba(0x05070BC8);
  PopupStyle::CreateIcon(dim, "Lock", "icon_lock", {205, 0}, {48, 48});
  item->goDimmed = Ref<Node>(dim);
  return item;
}

void PopupDungeonItem::SetData(int32_t _type, const DungeonMetaData& _data) {
  type = _type;
  data = _data;
  InitData();
}

void PopupDungeonItem::InitData() {
  if (textLevel) {
    textLevel->text = base::Format("{0} {1}", LanguageManager::Text(LanguageID::COMMON_LEVEL), data.stage_id);
  }
  if (textMonsterCount) {
    textMonsterCount->text =
        base::Format("{0}{1}", LanguageManager::Text(LanguageID::COMMON_MONSTER_COUNT), GetMonsterCount());
  }
  // A type without an entry leaves the background sprite as it was.
  for (const DungeonItemBgData& bg : listItemBgData) {
    if (bg.type == type) {
      if (imageBg) imageBg->sprite = bg.sprite;
      break;
    }
  }
  if (textCondition) {
    textCondition->text = base::Format(LanguageManager::Text(LanguageID::MSG_DUNGEON_CONDITION), data.condition_id);
  }
  if (engine::Node* dim = goDimmed.Get(); dim && dim->activeSelf() != CanPlayDimmed()) dim->SetActive(CanPlayDimmed());
}

// The product is formed in 64 bits and capped at INT32_MAX, so large table values cannot overflow.
// A spawn_cnt of 10 with 5 waves gives 10 * 5 + 1 = 51.
int32_t PopupDungeonItem::GetMonsterCount() const {
  return static_cast<int32_t>(std::min<int64_t>(int64_t{data.spawn_cnt} * data.wave + 1, INT32_MAX));
}

// True means closed, and so does a missing user or an unknown type. The counter must be strictly
// above the condition: with a counter of 3, condition 2 is open and condition 3 is closed.
bool PopupDungeonItem::CanPlayDimmed() const {
  const UserData* user = DataManager::User();
  if (user == nullptr) return true;
  switch (type) {
    case 0: return data.condition_id >= user->dungeonGoldClear;
    case 1: return data.condition_id >= user->dungeonExpClear;
    case 2: return data.condition_id >= user->dungeonOreClear;
    default: return true;
  }
}

void PopupDungeonItem::OnClickEnter() {
  DataManager* dm = DataManager::Instance();
  if (dm == nullptr) return;
  // The dimmer covers a closed level's button; the entry keeps to the same rules.
  if (CanPlayDimmed()) {
    ToastPop::Show(base::Format(LanguageManager::Text(LanguageID::MSG_DUNGEON_CONDITION), data.condition_id));
    return;
  }
  // This comes after the condition test, so pressing a closed level never reaches the entry count.
  // A false result ends the attempt before any battle data is set.
  if (!dm->UseDungeonCount(static_cast<eDungeonType>(type))) {
    ToastPop::Show(LanguageID::MSG_DUNGEON_INFO);
    return;
  }
  // The level is handed over before EnterBattle, which is given only the mode.
  InGameManager::SetDungeonBattleData(DungeonBattleData(data));
  InGameManager::EnterBattle(eBattleMode::Dungeon);
  if (LobbyUI* lobby = LobbyUI::Instance()) lobby->SelectTab(eLobbyTabType::None);
  PopupManager::Hide(ePopupType::Dungeon);
}
