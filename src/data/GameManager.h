#pragma once
#include <cstdint>
#include <string>

#include "data/SceneSingleton.h"

class GameManager : public SceneSingleton<GameManager> {
  ENGINE_COMPONENT(GameManager)

 public:
  std::string deviceId;

  // The locked-account dialog's contact button; support mail is not offered from there.
  void SendCSMail(int32_t uid);
};
