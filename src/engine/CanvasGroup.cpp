#include "engine/CanvasGroup.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1.0f;
  for (const Node* n = node; n; n = n->GetParent()) {
    for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (g->enabled()) a *= std::clamp(g->alpha, 0.0f, 1.0f);
    }
  }
  return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  for (const Node* n = node; n; n = n->GetParent()) {
    for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->interactable) return false;
    }
  }
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
  for (const Node* n = node; n; n = n->GetParent()) {
    for (CanvasGroup* g : n->GetComponents<CanvasGroup>()) {
      if (g->enabled() && !g->blocksRaycasts) return false;
    }
  }
  return true;
}

}  // namespace engine
