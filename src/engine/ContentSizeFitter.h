#pragma once
// ContentSizeFitter: sizes its own rect to its content's minimum or preferred size per axis
// (a label that grows with its text, a list that grows with its rows).
#include "engine/Component.h"

namespace engine {

class ContentSizeFitter : public Component {
  ENGINE_COMPONENT(ContentSizeFitter)
  ENGINE_KIND(ContentSizeFitter, ContentSizeFitter, Layout)
 public:
  LayoutRole GetLayoutRole() const override { return LayoutRole::Fitter; }
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
