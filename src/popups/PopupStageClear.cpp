#include "popups/PopupStageClear.h"

void PopupStageClear::SetData(const std::string& msg) { (void)msg; }
