#pragma once
// The dungeon list ("Popup/Dungeon"): the levels of one resource dungeon in level order, each
// with its monsters, entry condition and enter button. The rows are rebuilt for every SetData.
#include <cstdint>
#include <string>
#include <vector>

#include "data/spec/DungeonMetaData.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"
#include "popups/PopupDungeonItem.h"

class PopupDungeon : public PopupBase {
  ENGINE_COMPONENT(PopupDungeon)

 public:
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Node> trItemParent;
  int32_t type = 0;
  std::vector<DungeonMetaData> listData;
  std::vector<engine::Ref<PopupDungeonItem>> listItem;

  static PopupBase* Build(engine::Node* parent);

  // Shows the levels of the dungeon type (an eDungeonType); the caller shows the popup first.
  void SetData(int32_t _type);
  void InitData();
  std::string GetTitle() const;
  void UpdateItemList();
  void ClearItem();
};
