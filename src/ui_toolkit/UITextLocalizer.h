#pragma once
// Fills the text label on its node with a localised text, once the design tables are loaded.
// The label is filled once; a later change of language does not refill it.
#include <string>

#include "data/LanguageID.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"

namespace engine {
class Text;
}

class UITextLocalizer : public engine::Component {
  ENGINE_COMPONENT(UITextLocalizer)
 public:
  UITextLocalizer() = default;
  UITextLocalizer(const UITextLocalizer& other)
      : Component(other), languageID(other.languageID), upper(other.upper) {}

  void Start() override;

  // Upper case by character: ASCII, Latin-1 letters and Cyrillic in UTF-8; others as they are.
  static std::string ToUpper(const std::string& text);

  LanguageID languageID{};
  bool upper = false;

 private:
  engine::Task Localize();

  engine::Text* text = nullptr;
};
