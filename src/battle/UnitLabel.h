#pragma once
// The name over a battle unit: a hero's or a boss's name from its table row, in the player's
// language and that language's font (glyphs the font lacks come from the fall-back fonts). It
// follows a language change on the next frame. Units whose rows give no name show none.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

class UnitLabel : public engine::Component {
  ENGINE_COMPONENT(UnitLabel)

 public:
  enum class Source { None, Hero, Boss };

  Source source = Source::None;
  int32_t id = 0;
  engine::Ref<engine::SpriteRenderer> renderer;

  // The text and font it shows now ("" when none).
  const std::string& Text() const { return text_; }
  const std::string& Font() const { return font_; }

  void OnEnable() override;
  void Update() override;
  void RemapRefs(const engine::CloneMap& map) override;

 private:
  void Refresh();
  std::string text_;
  std::string font_;
  int32_t language_ = -1;
};
