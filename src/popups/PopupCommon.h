#pragma once
// The common dialog ("Popup/Common"): a title, a message and up to two buttons ("Confirm",
// "Cancel"). Pressing a button closes the popup, then runs its callback (when there is one),
// then plays the click sound. A closed dialog is destroyed at the end of its fade-out, so each
// dialog after a closed one is a fresh instance.
#include <functional>
#include <string>

#include "engine/Node.h"
#include "engine/Text.h"
#include "popups/PopupBase.h"

class PopupCommon : public PopupBase {
  ENGINE_COMPONENT(PopupCommon)

 public:
  engine::Ref<engine::Text> textTitle;
  engine::Ref<engine::Text> textMsg;
  engine::Ref<engine::Text> textConfirm;
  engine::Ref<engine::Text> textCancel;
  engine::Ref<engine::Node> goConfirm;
  engine::Ref<engine::Node> goCancel;
  std::function<void()> actionConfim;
  std::function<void()> actionCancel;

  static PopupBase* Build(engine::Node* parent);

  // A button shows only when its label is not empty; either callback may be empty. `_canClose`
  // is not read.
  virtual void SetData(const std::string& _title, const std::string& _message, const std::string& _confirm,
                       const std::string& _cancel, std::function<void()> _callbackConfirm,
                       std::function<void()> _callbackCancel, bool _canClose);
  void SetNetworkErrorData(const std::string& _message, const std::string& _confirm, const std::string& _cancel,
                           std::function<void()> _callbackConfirm, std::function<void()> _callbackCancel);
  void OnClickConfirm();
  void OnClickCancel();
  // Back is the cancel button when the dialog has one; a dialog without it must be answered.
  void OnBackKey() override;

  void RemapRefs(const engine::CloneMap& map) override {
    PopupBase::RemapRefs(map);
    map.Remap(textTitle);
    map.Remap(textMsg);
    map.Remap(textConfirm);
    map.Remap(textCancel);
    map.Remap(goConfirm);
    map.Remap(goCancel);
  }

 private:
  void Press(std::function<void()> PopupCommon::*action);
  void PlaceButtons();
};
