#pragma once
// The status effects running on a unit. Bleeding is the only kind: while it lasts every hit the
// unit takes deals a growing extra share (k-th hit: k x the rate).
#include <cstdint>
#include <vector>

#include "base/Decimal.h"
#include "battle/StatusEffectData.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class UnitBase;

class UnitStatus : public engine::Component {
  ENGINE_COMPONENT(UnitStatus)

 public:
  engine::Ref<UnitBase> unit;
  std::vector<engine::Ref<engine::Node>> listEffect;  // effect objects shown on the unit
  base::Decimal bleedingRate;
  int32_t bleedingCount = 0;

  void Init(UnitBase* owner);
  // Starts a status effect; only bleeding does anything.
  void SetStatus(const StatusEffectData& data);
  // The extra damage rate of the next hit (counts the hit while bleeding).
  base::Decimal GetStatusRate(eStatusEffectType type);
  // Ends every shown effect.
  void Clear();

 private:
  engine::Task Bleeding(StatusEffectData data);

  // Counts the clears: a bleeding that outlives a clear no longer owns the effect it showed (the
  // pool may have handed it to another unit already).
  uint32_t clearCount = 0;
};
