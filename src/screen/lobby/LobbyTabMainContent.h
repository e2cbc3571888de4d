#pragma once
// The always-visible main panel of the lobby: hero cards, auto-skill and awaken controls.
#include "engine/Component.h"

class LobbyTabMainContent : public engine::Component {
  ENGINE_COMPONENT(LobbyTabMainContent)

 public:
  // Redraws the panel; rebuilds the hero cards when `isRefresh`, else updates them.
  virtual void Refresh(bool isRefresh);
};
