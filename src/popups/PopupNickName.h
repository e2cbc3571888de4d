#pragma once
// The nickname popup.
#include <functional>

#include "engine/Component.h"

class PopupNickName : public engine::Component {
  ENGINE_COMPONENT(PopupNickName)

 public:
  // Run after a new nickname was accepted by the server and saved.
  std::function<void()> SaveComplete;
};
