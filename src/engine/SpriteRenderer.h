#pragma once
// SpriteRenderer: a sprite in the world at its node's position (centred), tinted by colour,
// with an additive white flash (the material value "_AddColorFade", 0..1). Sorted by
// sortingLayer, then sortingOrder, then depth (larger z is farther and drawn first).
#include <map>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace engine {

class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  // Listed while enabled on an active node, for the scene renderer (no kind bit of its own).
  SpriteRenderer() : Component(EngineKind{}, EngineRegistry::Sprite) {}

  static constexpr const char* kAddColorFade = "_AddColorFade";

  SpritePtr sprite;
  Color color = Color::White();
  Vector2 size;  // world units; zero: the sprite's pixels / pixelsPerUnit
  bool flipX = false;
  int sortingLayer = 0;
  int sortingOrder = 0;
  float addColorFade = 0.0f;

  // Material values by name; "_AddColorFade" is the flash.
  void SetMaterialFloat(std::string_view name, float value);
  float GetMaterialFloat(std::string_view name) const;
  Vector2 WorldSize() const;

 private:
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
