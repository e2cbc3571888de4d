#pragma once
// The popups' common look, built in code: a framed panel with a title ribbon, readable labels,
// big two-tone buttons and icons from the sprite library. Texts are text ids of the player's
// language (the label gets the language's font too).
#include <string>

#include "base/DateTime.h"
#include "data/LanguageID.h"
#include "engine/Color.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

class PopupBase;

class PopupStyle {
 public:
  // Disabled: the grey face of a button that cannot be pressed yet.
  enum class ButtonKind { Confirm, Cancel, Neutral, Disabled };

  static constexpr engine::Color kFrameGold = engine::Color::FromRgba(0xC9A45CFF);
  static constexpr engine::Color kFrameDark = engine::Color::FromRgba(0x4A3220FF);
  static constexpr engine::Color kBody = engine::Color::FromRgba(0x262B3AFF);
  static constexpr engine::Color kBodyInset = engine::Color::FromRgba(0x1B1F2BFF);
  static constexpr engine::Color kRibbon = engine::Color::FromRgba(0x7A3A22FF);
  static constexpr engine::Color kTitleText = engine::Color::FromRgba(0xFFE3A3FF);
  static constexpr engine::Color kBodyText = engine::Color::FromRgba(0xEDE6D6FF);
  static constexpr engine::Color kHintText = engine::Color::FromRgba(0xA9A391FF);
  static constexpr engine::Color kToastEdge = engine::Color::FromRgba(0xC9A45CE6);
  static constexpr engine::Color kToastFill = engine::Color::FromRgba(0x14161EEB);

  // A centred panel of `size` named `name` under `parent`: gold frame, dark border, body.
  static engine::Node* CreatePanel(engine::Node* parent, const std::string& name, engine::Vector2 size);
  // The title ribbon across the panel's top edge, with the label "Title".
  static engine::Text* CreateTitleBar(engine::Node* panel, LanguageID title);
  // A label placed by its centre in the panel.
  static engine::Text* CreateLabel(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size, float fontSize, engine::Color color,
                                   engine::TextAnchor alignment);
  // A big button: dark edge, coloured face with a lighter top half, the label "Label".
  static engine::Button* CreateButton(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, ButtonKind kind);
  // A sprite of the "popup" atlas (a generated stand-in while there is no art).
  static engine::Image* CreateIcon(engine::Node* parent, const std::string& name, const std::string& sprite,
                                   engine::Vector2 position, engine::Vector2 size);
  // A darker inset box (input backgrounds, text areas).
  static engine::Node* CreateInset(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                   engine::Vector2 size);

  // The text of the id in the player's language, with its font; empty without a language.
  static void SetText(engine::Text* label, LanguageID id);
  static void SetText(engine::Text* label, const std::string& text);
  // The round close button ("Close") at the panel's top-right corner; it calls the popup's
  // OnClickClose.
  static engine::Button* CreateCloseButton(engine::Node* panel, PopupBase* popup);
  // A countdown label: the time left from the server clock's now to `until` in the player's
  // language ("05h 12m"), written only when it changed.
  static void SetLeftTime(engine::Text* label, const base::DateTime& until);
  // The label of a button made by CreateButton.
  static engine::Text* ButtonLabel(engine::Button* button);
};
