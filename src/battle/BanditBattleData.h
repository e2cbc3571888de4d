#pragma once
// The bandit raid level chosen for the bandit battle.
#include "data/spec/BanditMetaData.h"

struct BanditBattleData {
  BanditMetaData data;

  BanditBattleData() = default;
  explicit BanditBattleData(const BanditMetaData& row) : data(row) {}
};
