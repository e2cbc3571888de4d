#pragma once
// Builds the lobby of the game scene in code, on the 720 x 1280 portrait canvas inside the safe
// area. Stable paths:
//
//   Lobby/Top/<Setting|MailBox|Video>          the top bar's buttons
//   Lobby/Main/Cards/<slot>                    the skill cards (slot = deck index)
//   Lobby/Main/<Awaken|Auto>                   the awaken and auto-skill buttons
//   Lobby/TabBar/<Shop|Knights|Training|Dungeon|Equip|Relic|Summon>   the tab buttons
//   Lobby/TabBar/<Tab>/Lock                    a tab's lock cover (takes the tap)
//   Lobby/Panels/<Tab>                         a tab's panel, built when the tab is first opened;
//                                              Lobby/Panels/<Tab>/Close
//   Lobby/Panels/Knights/...                   the deck, hero list and hero panel (LobbyTabKnightsContent.h)
//   Lobby/ChatBand/Chat                        the chat line (opens the chat panel)
//   Lobby/ChatPanel/Content/<Input|Send|Close> the chat panel
namespace engine {
class Engine;
class Node;
}  // namespace engine

class LobbyScreen {
 public:
  static constexpr int SORTING_ORDER = 20;
  static constexpr float TAB_BAR_HEIGHT = 121.0f;
  static constexpr float PANEL_HEIGHT = 780.0f;
  static engine::Node* Build(engine::Engine& engine);
};
