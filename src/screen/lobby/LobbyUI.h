#pragma once
// The lobby overlay of the game scene: tab bar, tab panels, top bar, main panel, chat line and
// guide markers. It exists only in the game scene: callers that can run elsewhere test
// `Instance()` (the static accessors answer nullptr or None without one).
#include <functional>

#include "data/SceneSingleton.h"
#include "screen/lobby/eLobbyTabType.h"

class LobbyTop;
class LobbyTabMainContent;

class LobbyUI : public SceneSingleton<LobbyUI> {
  ENGINE_COMPONENT(LobbyUI)

 public:
  // The top bar, the main panel and the open tab of the registered lobby.
  static LobbyTop* Top();
  static LobbyTabMainContent* MainTabContent();
  static eLobbyTabType ActiveTab();
  // Redraws the main panel of the registered lobby (nothing without one).
  static void RefreshMainTabContent(bool isRefresh);

  // First set-up after a battle mode is entered.
  virtual void Init();
  // Redraws the lobby for changed state; changes no game state.
  virtual void Refresh();
  // Refreshes the main panel when `isMain`, then the panel of `lobbyType`.
  virtual void Refresh(eLobbyTabType lobbyType, bool isMain);
  virtual void UpdateRedDot();
  // Opens a tab as a click would (without the click sound); None closes the open tab.
  virtual void SelectTab(eLobbyTabType type);
  virtual void ShowHideTabContent(bool isShow);
  // True once every tab panel has finished its start-up (and then hides them all).
  virtual bool CheckContentLoaded();
  virtual void SetIntroMode(bool isShow);
  // Slides the intro dimmers; `callback` runs when the upper one arrives.
  virtual void ShowHideIntroDimmed(bool isShow, std::function<void()> callback);
  virtual void ShowTabBtnGuide(eLobbyTabType type, bool isShow);
  virtual void GotoBook();
  virtual void GotoRune();
  virtual void GotoSynergy();

 protected:
  LobbyTop* top = nullptr;
  LobbyTabMainContent* mainTabContent = nullptr;
  eLobbyTabType activeTab = eLobbyTabType::None;
};
