#pragma once
// Carried by every pooled instance: which pool made it and whether it rests there now.
#include <string>

#include "engine/Component.h"

class PoolObject : public engine::Component {
  ENGINE_COMPONENT(PoolObject)

 public:
  std::string poolName;
  bool isPooled = false;

  // Gives this object back to its pool at once.
  virtual void ReturnObject();
  // An effect whose particle system reports its stop returns itself.
  virtual void OnParticleSystemStopped();

  void Awake() override;
};
