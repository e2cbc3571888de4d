#pragma once
// The look shared by the shop's and the summon tab's rows and sub-tab strips: row plates, buy
// buttons with a price line, small icon-and-amount labels and the strip of sub-tab buttons.
#include <string>
#include <vector>

#include "data/LanguageID.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class UETabButton;

class ShopRowKit {
 public:
  // A row plate of `size` under `parent`, placed by its centre.
  static engine::Node* Row(engine::Node* parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size);
  // A buy button named "Buy" with a centred price label (returned through `price`).
  static engine::Button* BuyButton(engine::Node* row, engine::Vector2 position, engine::Vector2 size,
                                   engine::Text*& price);
  // An icon of the "ui" atlas with an amount label to its right (returned).
  static engine::Text* IconAmount(engine::Node* parent, const std::string& name, const std::string& icon,
                                  engine::Vector2 position, float width);
  // A cover over the whole row that takes its taps.
  static engine::Node* RowCover(engine::Node* row, const std::string& name, LanguageID label);
  // A strip of sub-tab buttons under `parent` ("Tabs/<name>"), evenly spaced across `width`.
  static std::vector<UETabButton*> TabStrip(engine::Node* parent, const std::vector<std::string>& names,
                                            const std::vector<LanguageID>& labels, float y, float width);
  // A vertical scroll view that stacks its rows from the top ("<name>/Viewport/Content").
  static engine::Node* ScrollList(engine::Node* parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size, float spacing);
};
