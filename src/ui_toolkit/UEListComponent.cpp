#include "ui_toolkit/UEListComponent.h"

#include "engine/RectTransform.h"

engine::RectTransform* UEListComponent::CachedRectTransform() {
  // The rect lives on the same node as this component, so it lives as long.
  if (!rectTransform) rectTransform = engine::RectTransform::Of(GetNode());
  return rectTransform;
}
