#pragma once
// Marks a monster template of the prologue; it adds no behaviour.
#include "engine/Component.h"

class UnitIntroEnemy : public engine::Component {
  ENGINE_COMPONENT(UnitIntroEnemy)
};
