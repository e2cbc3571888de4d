#include "screen/lobby/LobbyTabMainContent.h"

void LobbyTabMainContent::Refresh(bool isRefresh) { (void)isRefresh; }
