#pragma once
// The stage-clear popup: a message, a short scale-in, and it hides itself (with the clear-reward
// popup) 2 s later.
#include <string>

#include "engine/Component.h"

class PopupStageClear : public engine::Component {
  ENGINE_COMPONENT(PopupStageClear)

 public:
  virtual void SetData(const std::string& msg);
};
