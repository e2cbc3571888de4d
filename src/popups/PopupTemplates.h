#pragma once
// The table of popup templates: which builder makes the popup of each kind. A new popup adds its
// row here (and its kind to ePopupType); the manager itself includes no popup.
class PopupManager;

class PopupTemplates {
 public:
  // Registers the template of every built popup with `manager`.
  static void RegisterAll(PopupManager& manager);
};
