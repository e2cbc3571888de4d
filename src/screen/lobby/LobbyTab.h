#pragma once
// A tab button's companion: its tab and the selected-state marker.
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "screen/lobby/eLobbyTabType.h"

class LobbyTab : public engine::Component {
  ENGINE_COMPONENT(LobbyTab)

 public:
  eLobbyTabType type = eLobbyTabType::None;
  engine::Ref<engine::Node> goActive;

  eLobbyTabType Type() const { return type; }
  void Active();
  void DeActive();
  void RemapRefs(const engine::CloneMap& map) override { map.Remap(goActive); }
};
