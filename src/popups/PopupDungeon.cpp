/*
 * Builds a scrolling list and fills it with one row for each level of the chosen dungeon type.
 * SetData copies the level data into listData, then InitData sets the title and UpdateItemList
 * replaces the rows. The rows are sorted through pointers into listData, so that list must stay
 * unchanged while they are built.
 */
#include "popups/PopupDungeon.h"

#include <algorithm>

#include "data/LanguageManager.h"
#include "data/SpecDataManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/UiBuilder.h"
#include "popups/PopupManager.h"
#include "popups/PopupStyle.h"
#include "screen/ScreenKit.h"

PopupBase* PopupDungeon::Build(engine::Node* parent) {
  engine::Node* panel = PopupStyle::CreatePanel(parent, "Dungeon", {660, 1000});
  auto* popup = panel->AddComponent<PopupDungeon>();
  popup->InitPopup(ePopupType::Dungeon, eAnimType::Bubble);
  // The title stays empty here because the dungeon type is not known until SetData.
  popup->textTitle = engine::Ref<engine::Text>(PopupStyle::CreateTitleBar(panel, LanguageID{}));
  popup->trItemParent = engine::Ref<engine::Node>(ScreenKit::ScrollList(panel, "Levels", {0, -10}, {620, 800}, 10));
  engine::Button* close =
      PopupStyle::CreateButton(panel, "Close", {0, -446}, {240, 80}, PopupStyle::ButtonKind::Cancel);
  PopupStyle::SetText(PopupStyle::ButtonLabel(close), LanguageID::COMMON_CLOSE);
  engine::Ref<PopupDungeon> self(popup);
  close->onClick.Add([self] {
    if (PopupDungeon* p = self.Get()) p->OnClickClose();
  });
  return popup;
}

void PopupDungeon::SetData(int32_t _type) {
  type = _type;
  listData.clear();
  for (const DungeonMetaData* row :
       SpecDataManager::Current().GetDungeonMetaDataList(static_cast<eDungeonType>(type))) {
    if (row) listData.push_back(*row);
  }
  InitData();
}

void PopupDungeon::InitData() {
  if (textTitle) textTitle->text = GetTitle();
  UpdateItemList();
}

// A type outside 0 to 2 gives an empty title.
std::string PopupDungeon::GetTitle() const {
  switch (type) {
    case 0: return LanguageManager::Text(LanguageID::DUNGEON_GOLD);
    case 1: return LanguageManager::Text(LanguageID::DUNGEON_EXP);
    case 2: return LanguageManager::Text(LanguageID::DUNGEON_ORE);
    default: return std::string();
  }
}

void PopupDungeon::UpdateItemList() {
  // Old rows go before the parent is tested, so a missing parent leaves an empty list and not the
  // previous dungeon's rows.
  ClearItem();
  engine::Node* parent = trItemParent.Get();
  if (parent == nullptr) return;
  std::vector<const DungeonMetaData*> rows;
  for (const DungeonMetaData& row : listData) rows.push_back(&row);
  // Only the pointers are sorted, so listData keeps its own order. The sort is stable: levels with
  // equal stage_id stay in the order they were delivered.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const DungeonMetaData* a, const DungeonMetaData* b) { return a->stage_id < b->stage_id; });
  for (const DungeonMetaData* row : rows) {
    PopupDungeonItem* item = PopupDungeonItem::Build(parent, "Level" + std::to_string(row->stage_id));
    item->SetData(type, *row);
    listItem.emplace_back(item);
  }
}

void PopupDungeon::ClearItem() {
  for (auto& item : listItem) {
    if (PopupDungeonItem* row = item.Get()) GetEngine()->DestroyImmediate(row->GetNode());
  }
  listItem.clear();
}
