#pragma once
// The game scene's battle, built in code: the camera, the scenery, the object pools with the unit
// and effect templates, and the in-game manager with the party and enemy slots.
//
//   Game/Battle                   the in-game manager (and the running battle controller)
//   Game/Battle/Heroes/<slot>     the party's slots (0 is the leader's); the party's anchor
//   Game/Battle/Enemies/<index>   the wave's enemies; the chest is Enemies/Chest, the boss
//                                 Enemies/Boss
#include <cstdint>

namespace engine {
class Engine;
class Node;
class Scene;
}  // namespace engine

class BattleScene {
 public:
  static constexpr int32_t kAllySlots = 9;

  // Builds the battle under a new root node "Game" of the scene and returns the root.
  static engine::Node* Build(engine::Scene& scene);
};
