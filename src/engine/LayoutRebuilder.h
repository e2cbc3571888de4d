#pragma once
// The layout pass. A layout root is a node with an enabled layout group or content size fitter
// and none above it, under an enabled root canvas; what its layout writes stays inside its
// subtree. ForceRebuildLayoutImmediate lays one subtree out at once (after its content changed,
// so that sizes are right before the frame ends); RebuildAll lays every root out.
//
// The frame's pass (RebuildChanged) lays a root out again only when something it reads changed
// since it was last laid out: its subtree's shape (SubtreeStamp: nodes come, go, move, activate,
// components come, go, enable), the size the root is given, or one of the values its layout
// read, recorded when it was laid out (the rects between it and its groups and fitters, what the
// groups' children offer: a text's string and style, a sprite's size, layout elements, the
// groups' and fitters' settings). A label whose string is unchanged is not measured again, and
// rows whose rects did not move leave their list alone. A root laid out is laid out once more in
// the next frame to see that it settled (a child's fitter may size it after its group read it);
// it is left alone from then on until a change.
//
// For each axis (widths first, then heights, so that wrapped text knows its width): the sizes
// that elements offer are gathered children first (nested self-sizing panels settle in one
// pass, the innermost first), then fitters size themselves and groups place their children,
// parents first. Hidden nodes are skipped with what hangs below them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class Component;
class Engine;
class Node;
class RectTransform;

class LayoutRebuilder {
 public:
  LayoutRebuilder();
  ~LayoutRebuilder();
  LayoutRebuilder(const LayoutRebuilder&) = delete;
  LayoutRebuilder& operator=(const LayoutRebuilder&) = delete;

  static void ForceRebuildLayoutImmediate(RectTransform* root);
  static void RebuildAll(Engine& engine);
  // The frame's layout pass: the roots whose inputs changed.
  void RebuildChanged(Engine& engine);
  // Roots laid out by RebuildChanged so far (what tests and benchmarks read).
  uint64_t RebuildCount() const { return rebuilds_; }

 private:
  // What a root's layout read when it was last laid out.
  struct Inputs {
    std::vector<std::pair<const RectTransform*, bool>> rects;  // a rect and whether a group places it
    std::vector<std::pair<const Component*, int>> sources;  // a component and what it is
    std::vector<float> values;
    std::vector<std::string> strings;
  };
  struct Record {
    Ref<Node> root;
    uint64_t stamp = 0;
    Vector2 size;
    bool settling = false;
    Inputs inputs;
  };

  // `isRead`: a layout group above reads this node's values.
  static void Gather(Node* node, int axis, bool isRead);
  static void Apply(Node* node, int axis);
  static void Rebuild(Node* root);
  static std::vector<Node*> Roots(Engine& engine);
  // Lists what the layout of the subtree at `node` reads; true when something in it is read.
  static bool Collect(Node* node, bool isRead, Inputs& inputs);
  static void Capture(const Inputs& inputs, std::vector<float>& values, std::vector<const std::string*>& strings);
  bool Changed(const Record& record);
  void Remember(Record& record, Node* root);

  std::vector<Record> records_;
  std::vector<float> scratchValues_;
  std::vector<const std::string*> scratchStrings_;
  uint64_t rebuilds_ = 0;
};

}  // namespace engine
