#pragma once
// The layout pass. Every frame's layout phase rebuilds every canvas; ForceRebuildLayoutImmediate
// does it at once for one subtree (after its content changed, so that sizes are right before
// the frame ends). Hidden nodes are skipped with what hangs below them.
//
// For each axis (widths first, then heights, so that wrapped text knows its width): the sizes
// that elements offer are gathered children first (nested self-sizing panels settle in one
// pass, the innermost first), then fitters size themselves and groups place their children,
// parents first.
#include <vector>

namespace engine {

class Engine;
class Node;
class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  static void RebuildAll(Engine& engine);

 private:
  // `isRead`: a layout group above reads this node's values.
  static void Gather(Node* node, int axis, bool isRead);
  static void Apply(Node* node, int axis);
  static void FindLayoutRoots(Node* node, std::vector<Node*>& out);
};

}  // namespace engine
