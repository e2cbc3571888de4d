#pragma once
// One mission-mode stage (save category "mission", a bare list): the steps cleared, 0 to 10.
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "base/Json.h"

class MissionMetaData;

class MissionData {
 public:
  static constexpr int32_t MISSION_MAX_STAGE = 10;

  int32_t stageId = 0;
  int32_t progress = 0;

  MissionData() = default;
  explicit MissionData(int32_t _stageId);

  // Links every step row of the stage, in file order.
  void UpdateSpecData();
  // The row of the next step to play (the last step once all are cleared), or nullptr.
  const MissionMetaData* MetaData() const { return GetMetaData(); }
  const MissionMetaData* GetMetaData() const;

  base::Decimal EnemyHp() const;
  base::Decimal BossHp() const;
  base::Decimal BossAtk() const;
  int64_t JewelReward() const;
  int64_t StoneReward() const;
  bool Clear() const { return progress >= MISSION_MAX_STAGE; }

  static const base::FieldTable<MissionData>& JsonFields();

 private:
  std::vector<const MissionMetaData*> metaData;
};
