/*
 * Registers the particle-stop callback by name, so that a stopped effect goes back through
 * ObjectPoolManager; without a manager nothing happens.
 */
#include "battle/PoolObject.h"

#include "battle/ObjectPoolManager.h"

void PoolObject::Awake() {
  RegisterMethod("OnParticleSystemStopped", [this] { OnParticleSystemStopped(); });
}

void PoolObject::ReturnObject() {
  if (ObjectPoolManager* manager = ObjectPoolManager::Instance()) {
    manager->ReturnObjectToPool(GetNode());
  }
}

void PoolObject::OnParticleSystemStopped() { ReturnObject(); }
