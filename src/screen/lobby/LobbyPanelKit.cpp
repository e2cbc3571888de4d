/*
 * Two stateless helpers that add prepared widgets under a node the caller gives and hand back what
 * the caller has to wire afterwards, the tab buttons or the lock's label.
 */
#include "screen/lobby/LobbyPanelKit.h"

#include <string>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "screen/ScreenKit.h"
#include "ui_toolkit/UETabButton.h"

using engine::Color;
using engine::Node;

std::vector<UETabButton*> LobbyPanelKit::SubTabs(Node* panel, const std::vector<LanguageID>& labels, float y,
                                                 float width) {
  std::vector<UETabButton*> tabs;
  const float step = width + 10.0f;
  // Half the strip's span to the left, so the row centres on zero: three labels at width 200 step
  // by 210 and land at -210, 0 and 210. No labels give an empty list.
  const float left = -step * static_cast<float>(labels.size() - 1) * 0.5f;
  for (size_t i = 0; i < labels.size(); ++i) {
    tabs.push_back(ScreenKit::TabButton(panel, "Tab" + std::to_string(i), static_cast<int32_t>(i),
                                        {left + step * static_cast<float>(i), y}, {width, 56}, labels[i]));
  }
  return tabs;
}

engine::Text* LobbyPanelKit::Lock(Node* page, const std::string& name) {
  Node* cover = ScreenKit::Cover(page, name, Color::FromRgba(0x05070BE0));
  ScreenKit::Icon(cover, "Icon", "ui", "icon_lock", {0, 40}, {64, 64});
  return ScreenKit::Label(cover, "Text", {0, -30}, {600, 44}, 28, ScreenKit::kGold);
}
