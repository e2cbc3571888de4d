#pragma once
// A unit's health bar: the bar of its team, as wide as its health fraction of 6 world units.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector2.h"

class UnitBase;

class UnitGauge : public engine::Component {
  ENGINE_COMPONENT(UnitGauge)

 public:
  static constexpr float kFullWidth = 6.0f;

  engine::Ref<engine::SpriteRenderer> srAllyGauge;
  engine::Ref<engine::SpriteRenderer> srEnemyGauge;
  engine::Ref<UnitBase> unit;
  engine::Vector2 size;

  void Init(UnitBase* owner);
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
