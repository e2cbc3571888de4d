#include "screen/lobby/LobbyUI.h"

#include "screen/lobby/LobbyTabMainContent.h"

// The screen itself is built by the lobby's own work; these are its entry points.

LobbyTop* LobbyUI::Top() {
  const LobbyUI* lobby = Instance();
  return lobby ? lobby->top : nullptr;
}

LobbyTabMainContent* LobbyUI::MainTabContent() {
  const LobbyUI* lobby = Instance();
  return lobby ? lobby->mainTabContent : nullptr;
}

void LobbyUI::RefreshMainTabContent(bool isRefresh) {
  if (LobbyTabMainContent* main = MainTabContent()) main->Refresh(isRefresh);
}

eLobbyTabType LobbyUI::ActiveTab() {
  const LobbyUI* lobby = Instance();
  return lobby ? lobby->activeTab : eLobbyTabType::None;
}

void LobbyUI::Init() {}
void LobbyUI::Refresh() {}
void LobbyUI::Refresh(eLobbyTabType lobbyType, bool isMain) {
  (void)lobbyType;
  (void)isMain;
}
void LobbyUI::UpdateRedDot() {}
void LobbyUI::SelectTab(eLobbyTabType type) { activeTab = type; }
void LobbyUI::ShowHideTabContent(bool isShow) { (void)isShow; }
bool LobbyUI::CheckContentLoaded() { return true; }
void LobbyUI::SetIntroMode(bool isShow) { (void)isShow; }
void LobbyUI::ShowHideIntroDimmed(bool isShow, std::function<void()> callback) {
  (void)isShow;
  if (callback) callback();
}
void LobbyUI::ShowTabBtnGuide(eLobbyTabType type, bool isShow) {
  (void)type;
  (void)isShow;
}
void LobbyUI::GotoBook() { activeTab = eLobbyTabType::RELIC; }
void LobbyUI::GotoRune() { activeTab = eLobbyTabType::RELIC; }
void LobbyUI::GotoSynergy() { activeTab = eLobbyTabType::RELIC; }
