#pragma once
// One level of a resource dungeon in the dungeon list: level, monsters, entry condition and the
// enter button, dimmed while the condition is not met.
#include <cstdint>
#include <string>
#include <vector>

#include "data/spec/DungeonMetaData.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "popups/DungeonItemBgData.h"

class PopupDungeonItem : public engine::Component {
  ENGINE_COMPONENT(PopupDungeonItem)

 public:
  static constexpr float HEIGHT = 130.0f;

  engine::Ref<engine::Text> textLevel, textMonsterCount, textCondition;
  engine::Ref<engine::Image> imageBg;
  engine::Ref<engine::Node> goDimmed;
  std::vector<DungeonItemBgData> listItemBgData;
  int32_t type = 0;
  DungeonMetaData data;

  static PopupDungeonItem* Build(engine::Node* parent, const std::string& name);

  void SetData(int32_t _type, const DungeonMetaData& _data);
  void InitData();
  // The waves' monsters and the boss.
  int32_t GetMonsterCount() const;
  // The level is closed: its condition is not below the player's clear counter of the dungeon.
  bool CanPlayDimmed() const;
  void OnClickEnter();
};
