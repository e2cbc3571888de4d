/*
 * Hides the StartLoading popup before showing End, once the component starts.
 */
#include "app/GameStage.h"

#include "base/Log.h"
#include "popups/PopupManager.h"

void GameStage::Start() {
  base::Log::Info("Game scene: entered");
  PopupManager::Hide(ePopupType::StartLoading);
  PopupManager::Show(ePopupType::End, false);
}
