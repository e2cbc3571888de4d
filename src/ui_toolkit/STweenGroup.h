#pragma once
// Starts or restores a list of tweens together. No per-frame work.
#include <vector>

#include "engine/Ref.h"
#include "ui_toolkit/STween.h"

class STweenGroup : public STween {
  ENGINE_COMPONENT(STweenGroup)
 public:
  std::vector<engine::Ref<STween>> stweens;

  void Begin() override;
  void Restore() override;
  void RemapRefs(const engine::CloneMap& map) override;
};
