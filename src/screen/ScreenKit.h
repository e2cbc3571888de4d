#pragma once
// The HUD's and the lobby's look, built in code: dark translucent plates, round-cornered buttons
// with an icon and a label, fill gauges, red dots, guide arrows and covers. Positions are the
// centre of the element in its parent (centre anchors) unless a function says otherwise.
#include <cstdint>
#include <string>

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

class UETabButton;

class ScreenKit {
 public:
  static constexpr engine::Color kPlate = engine::Color::FromRgba(0x141824D0);
  static constexpr engine::Color kPlateSolid = engine::Color::FromRgba(0x1E2432FF);
  static constexpr engine::Color kEdge = engine::Color::FromRgba(0xC9A45CFF);
  static constexpr engine::Color kText = engine::Color::FromRgba(0xF1EBDCFF);
  static constexpr engine::Color kGold = engine::Color::FromRgba(0xFFD76AFF);
  static constexpr engine::Color kButton = engine::Color::FromRgba(0x2D3850FF);
  static constexpr engine::Color kCover = engine::Color::FromRgba(0x000000A0);

  // A rect under `parent`, placed by its centre.
  static engine::Node* Rect(engine::Node* parent, const std::string& name, engine::Vector2 position,
                            engine::Vector2 size);
  // A rect anchored at (ax, ay) of the parent with the same pivot, offset by `position`.
  static engine::Node* Anchored(engine::Node* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size);
  // A rect that fills the parent.
  static engine::Node* Fill(engine::Node* parent, const std::string& name);
  // A flat plate (no taps).
  static engine::Image* Plate(engine::Node* parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size, engine::Color color);
  static engine::Text* Label(engine::Node* parent, const std::string& name, engine::Vector2 position,
                             engine::Vector2 size, float fontSize, engine::Color color = kText,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A button: an edged face with an optional icon of the "ui" atlas above an optional label.
  static engine::Button* Button(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size, engine::Color face, const std::string& icon,
                                LanguageID label);
  // A sprite of `atlas`; a generated stand-in while there is no art.
  static engine::Image* Icon(engine::Node* parent, const std::string& name, const std::string& atlas,
                             const std::string& sprite, engine::Vector2 position, engine::Vector2 size);
  // A gauge: a dark back and a horizontally filled bar named "Fill" (returned).
  static engine::Image* Gauge(engine::Node* parent, const std::string& name, engine::Vector2 position,
                              engine::Vector2 size, engine::Color fill);
  // A red dot at the top-right corner of `parent`.
  static engine::Node* RedDot(engine::Node* parent, const std::string& name);
  // A bouncing-arrow marker above `parent`.
  static engine::Node* GuideArrow(engine::Node* parent, const std::string& name);
  // A cover over the whole of `parent` that takes the taps (a button when `button`).
  static engine::Node* Cover(engine::Node* parent, const std::string& name, engine::Color color);

  // A tab of a tab strip: a face, a gold "On" face while selected, a label; reports `index`.
  static UETabButton* TabButton(engine::Node* parent, const std::string& name, int32_t index,
                                engine::Vector2 position, engine::Vector2 size, LanguageID label);
  // A vertical scroll list named `name` whose content (returned) stacks its rows from the top
  // with `spacing` and grows with them.
  static engine::Node* ScrollList(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size, float spacing);
  // A flash over the whole of `parent`, inactive until PlayFlash plays it.
  static engine::Node* Flash(engine::Node* parent, const std::string& name, engine::Color color);

  // Text of the id (and the language's font); plain text through the same setter.
  static void SetText(engine::Text* label, LanguageID id);
  static void SetText(engine::Text* label, const std::string& text);
  static std::string Text(LanguageID id);
  // Makes the label fit its own rect when drawn, in whatever language it shows: it wraps between
  // words where the rect has room for more lines, shrinks down to `minSize`, then ends in an
  // ellipsis. The rect stays as the screen placed it.
  static void FitWidth(engine::Text* label, float minSize = 10.0f);
  static void SetActive(engine::Node* node, bool active);
  // A one-shot effect: shows `fx`, fades its image from opaque to clear in `seconds` of real
  // time and hides it again (a new play restarts it).
  static void PlayFlash(engine::Node* fx, float seconds = 0.6f);
};
