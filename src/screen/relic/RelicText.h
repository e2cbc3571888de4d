#pragma once
// The texts that the relic rows share: the level lines and the stat values.
#include <cstdint>
#include <string>

class RelicText {
 public:
  static std::string Level(int32_t lv);
  static std::string MaxLevel(int32_t maxLv);
  // The row's description with the stat in percent as {0}.
  static std::string CurrentStat(const std::string& description, float statInc, int32_t lv);
  // The next level's stat in green; empty at the top level.
  static std::string NextStat(float statInc, int32_t lv, int32_t maxLv);
  // The upgrade button's label: white when the upgrade can be paid, else red.
  static std::string UpgradeLabel(bool canPay);
};
