#pragma once
// The common dialog: a title, a message and up to two buttons. Pressing a button closes the
// popup, then runs its callback (when there is one), then plays the click sound.
#include <functional>
#include <string>

#include "engine/Component.h"

class PopupCommon : public engine::Component {
  ENGINE_COMPONENT(PopupCommon)

 public:
  // A button shows only when its label is not empty; either callback may be empty. `_canClose`
  // is not read.
  virtual void SetData(const std::string& _title, const std::string& _message,
                       const std::string& _confirm, const std::string& _cancel,
                       std::function<void()> _callbackConfirm,
                       std::function<void()> _callbackCancel, bool _canClose);
};
