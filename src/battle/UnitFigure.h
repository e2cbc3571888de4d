#pragma once
// The drawn stand-in of a unit whose art file is missing: a small figure in a pose, coloured from
// its name (heroes in cool tones, monsters in warm ones), with the name written under its feet.
// A chest is a box. Sprites are made once per name and pose.
#include <string>
#include <string_view>

#include "engine/Sprite.h"

class UnitFigure {
 public:
  enum class Pose { Stand, RunA, RunB, Windup, Strike, Cast, Down };
  enum class Kind { Hero, Monster, Boss, Chest };

  static constexpr int kWidth = 96;
  static constexpr int kHeight = 128;
  static constexpr float kPixelsPerUnit = 128.0f;

  // The art file of the unit when there is one (atlas "units", the name and the pose's suffix),
  // else the drawn figure.
  static engine::SpritePtr Get(std::string_view name, std::string_view label, Kind kind, Pose pose);

 private:
  static engine::SpritePtr Draw(std::string_view name, std::string_view label, Kind kind, Pose pose);
};
