#pragma once
// Icons of our own for what the art set has no picture of (close, back, lock, check, settings,
// mail, a play button, grade frames...): a symbol drawn in code, light on a dark rim, never a
// word. The sprite table names them "drawn.<symbol>" ("drawn.lock", "drawn.frame3"). Sprites are
// drawn once per symbol and kept. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

class IconPainter {
 public:
  static constexpr const char* kRolePrefix = "drawn.";
  static constexpr int kSize = 96;

  // Whether `role` names a drawn icon, and the symbols there are.
  static bool IsDrawnRole(std::string_view role);
  static const std::vector<std::string>& Symbols();
  // The icon of `symbol` ("lock"; "frame<N>" for the grade frame N); nullptr for an unknown one.
  static SpritePtr Draw(std::string_view symbol);
};

}  // namespace engine
