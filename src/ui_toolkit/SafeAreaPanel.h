#pragma once
// Keeps a panel inside the screen's safe area (the part not covered by notches, rounded corners
// or system bars) through its anchors, following changes of the safe area while enabled. The
// panel's offsets are left alone, so a panel with zero offsets covers exactly the safe area.
#include "base/Event.h"
#include "engine/Component.h"
#include "engine/Rect.h"

namespace engine {
class RectTransform;
class Screen;
}  // namespace engine

class SafeAreaPanel : public engine::Component {
  ENGINE_COMPONENT(SafeAreaPanel)
 public:
  SafeAreaPanel() = default;
  SafeAreaPanel(const SafeAreaPanel& other) : Component(other) {}

  bool IsSafeArea() const { return isSafeArea; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Screen* GetScreen() const;
  void RefreshPanel(const engine::Rect& safeArea);
  void Unsubscribe();

  engine::RectTransform* rectTransform = nullptr;
  bool isSafeArea = false;
  base::Subscription subscription;
};
