#pragma once
// The drawn stand-in of a unit that the art set does not draw (no set, TAVRIN_ART_ROOT=off,
// tests): a small figure in a pose, coloured from its name (heroes in cool tones, monsters in warm
// ones); a chest is a box. Also the name label over a unit, drawn with the UI's fonts and their
// glyph fall-backs. Sprites are made once per name and pose (labels once per text and font).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

class UnitFigure {
 public:
  enum class Pose { Stand, RunA, RunB, Windup, Strike, Cast, Down };
  enum class Kind { Hero, Monster, Boss, Chest };

  static constexpr int kWidth = 96;
  static constexpr int kHeight = 128;
  // 0.6 x 0.8 world units, as large as the set's figures drawn at the unit's scale.
  static constexpr float kPixelsPerUnit = 160.0f;
  static constexpr int kLabelPixels = 30;
  static constexpr float kLabelPixelsPerUnit = 300.0f;  // about 15 pixels high on the battle view

  // The drawn figure of the unit `name` (noted as a placeholder: the art set does not draw it).
  static engine::SpritePtr Get(std::string_view name, Kind kind, Pose pose);
  // The figure's frames standing in for an art animation ("idle", "walk", "attack", "skill",
  // "hit", "die", "base").
  static std::vector<engine::SpritePtr> Frames(std::string_view name, Kind kind, std::string_view animation);
  // `text` in `font` (glyphs it lacks from the fall-back fonts), light on a dark outline.
  static engine::SpritePtr Label(const std::string& text, const std::string& font);

 private:
  static engine::SpritePtr Draw(std::string_view name, Kind kind, Pose pose);
};
