#include "screen/hud/BoostItemStateUI.h"

void BoostItemStateUI::Update() {}
