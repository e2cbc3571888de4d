/*
 * Lets a test read the texts a common popup was given and run its callbacks by hand. ShowPopup
 * creates a node carrying the recording component, SetData keeps its arguments in public fields,
 * and ActivePopups hands back the newest node.
 */
#pragma once
// A popup manager whose common popup records what it was given instead of drawing it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "popups/PopupCommon.h"
#include "popups/PopupManager.h"

class RecordingPopupCommon : public PopupCommon {
  ENGINE_COMPONENT(RecordingPopupCommon)

 public:
  std::string title, message, confirm, cancel;
  std::function<void()> onConfirm, onCancel;
  void SetData(const std::string& _title, const std::string& _message, const std::string& _confirm,
               const std::string& _cancel, std::function<void()> _callbackConfirm,
               std::function<void()> _callbackCancel, bool) override {
    title = _title;
    message = _message;
    confirm = _confirm;
    cancel = _cancel;
    onConfirm = std::move(_callbackConfirm);
    onCancel = std::move(_callbackCancel);
  }
};

class CommonPopupManager : public PopupManager {
  ENGINE_COMPONENT(CommonPopupManager)

 public:
  std::vector<RecordingPopupCommon*> commons;
  std::vector<engine::Node*> popups;

 protected:
  void ShowPopup(ePopupType type, bool) override {
    if (type != ePopupType::Common) return;
    engine::Node* n = GetEngine()->CreateNode("PopupCommon", GetNode());
    commons.push_back(n->AddComponent<RecordingPopupCommon>());
    // Replaces the list instead of appending, so only the newest popup counts as active, while
    // commons keeps a pointer to each one created.
    popups.assign(1, n);
  }
  std::vector<engine::Node*> ActivePopups() const override { return popups; }
};
