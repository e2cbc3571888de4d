#pragma once
// The keep-alive root: the scene object under which the managers that serve both scenes live.
// A second root that wakes while one lives destroys itself at once; `Clear` destroys the root
// (and every manager under it) at the end of the frame, which is how the game restarts.
#include "data/SceneSingleton.h"

class DontDestroyObject : public SceneSingleton<DontDestroyObject> {
  ENGINE_COMPONENT(DontDestroyObject)

 public:
  void Clear();

 protected:
  void Awake() override;
  void Start() override;
};
