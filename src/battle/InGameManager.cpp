#include "battle/InGameManager.h"

bool InGameManager::IsIntroBattle() {
  const InGameManager* manager = Instance();
  return manager && manager->IntroBattleRunning();
}

bool InGameManager::IsAwakenActive() {
  const InGameManager* manager = Instance();
  return manager && manager->AwakenRunning();
}
