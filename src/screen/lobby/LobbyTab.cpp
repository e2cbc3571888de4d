/*
 * Switches the selected-state marker of a tab button on and off.
 */
#include "screen/lobby/LobbyTab.h"

#include "screen/ScreenKit.h"

void LobbyTab::Active() { ScreenKit::SetActive(goActive.Get(), true); }
void LobbyTab::DeActive() { ScreenKit::SetActive(goActive.Get(), false); }
