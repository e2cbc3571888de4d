#pragma once
// The floating damage number of a hit: pops in, rises and fades, then goes back to its pool
// (about 1.3 s of game time). One of the normal, critical, super-critical and miss displays shows.
// It is drawn over the hit's world position as the battle camera sees it (a UiWorldAnchor keeps it
// there while the camera moves); the jitter and the rise are offsets from that point.
#include "battle/eUnitTeam.h"
#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/DelayedCalls.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "engine/UiWorldAnchor.h"
#include "engine/Vector3.h"

struct DamageData;

class DamageValueEffect : public engine::Component {
  ENGINE_COMPONENT(DamageValueEffect)

 public:
  engine::Ref<engine::Text> textDefaultDamage;
  engine::Ref<engine::Text> textCriticalDamage;
  engine::Ref<engine::Text> textSuperCritDamage;
  engine::Ref<engine::Node> goCriticalDamage;
  engine::Ref<engine::Node> goSuperCritDamage;
  engine::Ref<engine::Node> goMiss;
  engine::Ref<engine::Node> trObj;
  engine::Ref<engine::CanvasGroup> cgDamage;
  engine::Ref<engine::RectTransform> rtDamage;
  engine::DelayedCall runDamage;
  engine::Ref<engine::UiWorldAnchor> worldAnchor;

  static constexpr float kJitter = 5.0f;
  static constexpr float kRise = 100.0f;

  // Shows one hit at `position` (world units); the team does not change the display.
  void Show(engine::Vector3 position, const DamageData& data, eUnitTeam team);

  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void FindParts();
  void SetAmount(engine::Text* label, const std::string& amount) const;
};
