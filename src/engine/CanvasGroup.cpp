#include "engine/CanvasGroup.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {

// Calls `fn` with every enabled group on `node` and its ancestors, nearest first, until it says
// to stop (a bit test per component, no cast).
template <class Fn>
void ForEachGroupUp(const Node* node, Fn&& fn) {
  for (const Node* n = node; n; n = n->GetParent()) {
    for (size_t i = 0; i < n->ComponentCount(); ++i) {
      Component* c = n->GetComponentAt(i);
      if (c->IsKind(Component::EngineKind::CanvasGroup) && c->enabled() && !fn(*static_cast<CanvasGroup*>(c))) return;
    }
  }
}

}  // namespace

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1.0f;
  ForEachGroupUp(node, [&](const CanvasGroup& g) {
    a *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  bool yes = true;
  ForEachGroupUp(node, [&](const CanvasGroup& g) { return yes = g.interactable; });
  return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
  bool yes = true;
  ForEachGroupUp(node, [&](const CanvasGroup& g) { return yes = g.blocksRaycasts; });
  return yes;
}

}  // namespace engine
