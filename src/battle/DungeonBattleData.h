#pragma once
// The dungeon level chosen for the dungeon battle.
#include "data/spec/DungeonMetaData.h"

struct DungeonBattleData {
  DungeonMetaData data;

  DungeonBattleData() = default;
  explicit DungeonBattleData(const DungeonMetaData& row) : data(row) {}
};
