#pragma once
// Recomputes the layout of its panel and everything under it at once, children before parents, so
// that self-sizing labels and layout groups settle in one pass after their content changed.
// Hidden panels, and everything under them, are skipped.
#include "engine/Component.h"

namespace engine {
class RectTransform;
}

class ContentFitterRefresh : public engine::Component {
  ENGINE_COMPONENT(ContentFitterRefresh)
 public:
  void Awake() override;
  void RefreshContentFitters();

 private:
  void RefreshContentFitter(engine::RectTransform* rect);
};
