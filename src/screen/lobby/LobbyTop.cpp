#include "screen/lobby/LobbyTop.h"

void LobbyTop::Refresh() {}
