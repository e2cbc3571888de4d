#pragma once
// The small pieces the list, settings and offer popups share, built in code in the popups' look:
// a vertical list in a scroll view, a tab of a tab strip, an on/off toggle with its check mark,
// and the plain-text form of texts that come from the server or from other players.
#include <cstddef>
#include <string>
#include <string_view>

#include "data/LanguageID.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Node;
}  // namespace engine
class UETabButton;

class PopupWidgets {
 public:
  // The longest server or player text a row shows, in characters (UTF-8 code points).
  static constexpr size_t MAX_PLAIN_TEXT = 120;

  // A vertical scroll view "<name>" with its rows stacked under ".../Viewport/Content".
  static engine::Node* CreateList(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size, float spacing = 10.0f);
  // A tab "<name>" with the label "Label"; `index` is what its click reports.
  static UETabButton* CreateTab(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size, LanguageID label, int index);
  // A toggle row "<name>": its label and a box with the check mark "<name>/Box/Check" (returned
  // through `check`).
  static engine::Button* CreateToggle(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, LanguageID label, engine::Node*& check);
  // A row's background "<name>" of `size` (placed by the list's layout).
  static engine::Node* CreateRow(engine::Node* parent, const std::string& name, engine::Vector2 size);
  // `text` cut to `maxChars` code points (a cut one ends in "..."), with every tag shown as typed.
  static std::string PlainText(std::string_view text, size_t maxChars = MAX_PLAIN_TEXT);
};
