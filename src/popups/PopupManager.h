#pragma once
// The popup framework's entry points: show and hide popups by kind, the stack of shown popups,
// the queue of pending ones, and the popup just opened. The static operations tolerate a missing
// manager (they do nothing, count 0 and find nothing).
#include <vector>

#include "data/SceneSingleton.h"
#include "engine/Node.h"
#include "popups/ePopupType.h"

class PopupManager : public SceneSingleton<PopupManager> {
  ENGINE_COMPONENT(PopupManager)

 public:
  // None does nothing. isAddLayer false: shows the popup at once (re-using an active one of the
  // kind) on top of the stack; true: puts it at the front of the pending queue, shown at once
  // only when the queue was empty.
  static void Show(ePopupType type, bool isAddLayer = false);
  // Closes the shown popup of that kind; None, or a kind not shown, does nothing.
  static void Hide(ePopupType type);
  // Popups on the stack of shown popups.
  static int StackCount();
  // Appends the kind to the pending queue; it opens when the popups before it have closed.
  static void AddLayer(ePopupType type);
  // The component of kind T of the first shown popup that carries one, or nullptr.
  template <class T>
  static T* GetPopup() {
    PopupManager* manager = Instance();
    if (!manager) return nullptr;
    for (engine::Node* node : manager->ActivePopups()) {
      if (!node) continue;
      if (T* found = node->GetComponent<T>()) return found;
    }
    return nullptr;
  }

 protected:
  virtual void ShowPopup(ePopupType type, bool isAddLayer);
  virtual void HidePopup(ePopupType type);
  virtual int GetStackCount() const;
  virtual void AddLayerPopup(ePopupType type);
  // The shown popups' nodes, in the order of the manager's list of active popups.
  virtual std::vector<engine::Node*> ActivePopups() const;
};
