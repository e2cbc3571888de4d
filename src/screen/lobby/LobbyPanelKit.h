#pragma once
// Pieces that the lobby's tab panels with sub-tabs share, built in code: the strip of sub-tab
// buttons under the panel's title and the lock cover of a sub-tab page. Positions are centres in
// the panel (centre anchors).
#include <string>
#include <vector>

#include "data/LanguageID.h"
#include "engine/Vector2.h"

namespace engine {
class Node;
class Text;
}  // namespace engine
class UETabButton;

class LobbyPanelKit {
 public:
  // One tab button per label, side by side and centred at `y`, named "Tab<i>"; tab i reports i.
  static std::vector<UETabButton*> SubTabs(engine::Node* panel, const std::vector<LanguageID>& labels, float y,
                                           float width);
  // A cover over `page` that takes its taps, with a lock icon and a label (returned).
  static engine::Text* Lock(engine::Node* page, const std::string& name);
};
