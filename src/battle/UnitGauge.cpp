/*
 * Sizes a health bar from its owner's health each frame. Init shows the bar of the owner's team,
 * so the team must be set before it runs.
 */
#include "battle/UnitGauge.h"

#include "battle/UnitBase.h"
#include "engine/Node.h"

void UnitGauge::Init(UnitBase* owner) {
  unit = owner;
  if (owner == nullptr) return;
  if (auto* ally = srAllyGauge.Get()) ally->GetNode()->SetActive(owner->Team() == eUnitTeam::Ally);
  if (auto* enemy = srEnemyGauge.Get()) enemy->GetNode()->SetActive(owner->Team() == eUnitTeam::Enemy);
}

void UnitGauge::Update() {
  UnitBase* owner = unit.Get();
  if (owner == nullptr) return;
  // Both bars get this width: at half health 3 units, with the bar moved to local x 1.5.
  float width = owner->HpRate() * kFullWidth;
  for (auto* bar : {srAllyGauge.Get(), srEnemyGauge.Get()}) {
    if (bar == nullptr) continue;
    size = {width, bar->size.y};
    bar->size = size;
    // The bar shrinks towards its left end.
    bar->GetNode()->localPosition.x = width * 0.5f;
  }
}

void UnitGauge::RemapRefs(const engine::CloneMap& map) {
  map.Remap(srAllyGauge);
  map.Remap(srEnemyGauge);
  map.Remap(unit);
}
