#include "popups/PopupManager.h"

#include "base/Log.h"

void PopupManager::Show(ePopupType type, bool isAddLayer) {
  if (type == ePopupType::None) return;
  if (PopupManager* manager = Instance()) manager->ShowPopup(type, isAddLayer);
}

void PopupManager::Hide(ePopupType type) {
  if (type == ePopupType::None) return;
  if (PopupManager* manager = Instance()) manager->HidePopup(type);
}

int PopupManager::StackCount() {
  const PopupManager* manager = Instance();
  return manager ? manager->GetStackCount() : 0;
}

void PopupManager::AddLayer(ePopupType type) {
  if (PopupManager* manager = Instance()) manager->AddLayerPopup(type);
}

// Stand-ins until the popups are built: they only say what was asked.
void PopupManager::ShowPopup(ePopupType type, bool isAddLayer) {
  base::Log::Info("PopupManager: show " + std::to_string(static_cast<int>(type)) +
                  (isAddLayer ? " (queued)" : ""));
}

void PopupManager::HidePopup(ePopupType type) {
  base::Log::Info("PopupManager: hide " + std::to_string(static_cast<int>(type)));
}

int PopupManager::GetStackCount() const { return 0; }

void PopupManager::AddLayerPopup(ePopupType type) {
  base::Log::Info("PopupManager: queue " + std::to_string(static_cast<int>(type)));
}

std::vector<engine::Node*> PopupManager::ActivePopups() const { return {}; }
