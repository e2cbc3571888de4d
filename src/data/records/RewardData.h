#pragma once
// One reward as granted and shown (never saved).
#include <cstdint>

#include "base/Decimal.h"
#include "data/eRewardType.h"

class RewardData {
 public:
  eRewardType type = eRewardType::NONE;
  int32_t rewardID = 0;  // the hero, equipment, book or chest id where the type needs one
  base::Decimal count;
  bool changeMana = false;

  RewardData(eRewardType _type, int32_t _id, int64_t _count)
      : type(_type), rewardID(_id), count(_count) {}
};
