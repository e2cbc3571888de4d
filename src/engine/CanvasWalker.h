#pragma once
// Walks the UI of an engine in drawing order (root canvases by sortingOrder, then each tree
// depth first in sibling order, parents before children), skipping inactive nodes, and hands
// each node with what the canvas groups and masks above it say.
#include <functional>

#include "engine/Rect.h"
#include "engine/RectTransform.h"

namespace engine {

class Engine;
class Canvas;

struct CanvasVisit {
  Node* node = nullptr;
  Canvas* canvas = nullptr;
  UiFrame frame;
  float alpha = 1.0f;           // canvas groups multiplied
  bool blocksRaycasts = true;   // no group above says otherwise
  bool interactable = true;
  bool clipped = false;
  Rect clip;                    // target pixels (masks intersected)
  float scale = 1.0f;           // target pixels per canvas unit
};

class CanvasWalker {
 public:
  // The visitor returns false to skip the node's children.
  static void Walk(const Engine& engine, const std::function<bool(const CanvasVisit&)>& visit);
  static std::vector<Canvas*> RootCanvases(const Engine& engine);
};

}  // namespace engine
