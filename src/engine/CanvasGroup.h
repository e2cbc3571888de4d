#pragma once
// CanvasGroup: alpha, interactable and blocksRaycasts for a node and everything below it; the
// groups along a node's ancestors multiply (alpha) and combine (any false wins).
#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
  ENGINE_KIND(CanvasGroup, CanvasGroup, None)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Over `node` and its ancestors (enabled groups only).
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksRaycastsAt(const Node* node);
};

}  // namespace engine
