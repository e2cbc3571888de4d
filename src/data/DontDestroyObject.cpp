#include "data/DontDestroyObject.h"

#include "engine/Engine.h"

void DontDestroyObject::Awake() {
  if (Instance() != nullptr && Instance() != this) {
    // The title scene was loaded again while the first root lives: this copy goes, children
    // included, before any of its managers can register.
    engine::DestroyImmediate(GetNode());
    return;
  }
  SceneSingleton::Awake();
}

void DontDestroyObject::Start() { engine::DontDestroyOnLoad(GetNode()); }

void DontDestroyObject::Clear() { engine::Destroy(GetNode()); }
