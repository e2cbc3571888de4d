#pragma once
// The background of a dungeon level row for one dungeon type.
#include <cstdint>

#include "engine/Sprite.h"

struct DungeonItemBgData {
  int32_t type = 0;  // an eDungeonType
  engine::SpritePtr sprite;
};
