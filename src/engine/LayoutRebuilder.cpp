/*
 * Lays out UI subtrees and skips those whose inputs stayed the same. Rebuild makes two trips per
 * axis over a root: Gather stores the wanted sizes on the rect transforms from the leaves up, then
 * Apply turns them into real rects from the root down. RebuildChanged adds a memory to this: after
 * a rebuild, Remember records what the layout read, and in later calls Changed compares that with
 * the present values to tell whether the root can be left alone. The static entry points neither
 * consult nor update these records.
 */
#include "engine/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/CanvasWalker.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"

namespace engine {

namespace {

// The node's first component of that kind when it is enabled.
template <class T>
T* Enabled(const Node* node) {
  // The cast relies on the kind bit matching T. Just the first component of the kind is looked at,
  // so an enabled second one behind a disabled first does not count.
  Component* c = node->FirstOfKind(static_cast<Component::EngineKind>(T::kKindBit));
  return c && c->enabled() ? static_cast<T*>(c) : nullptr;
}

bool HasLayout(const Node* node) { return Enabled<LayoutGroup>(node) || Enabled<ContentSizeFitter>(node); }

// What a recorded component is to the layout.
enum Source : int { kGraphic, kGroup, kElement, kFitter };

Vector2 RootSize(const Node* root) {
  Vector2 size;
  // A root without a readable size gets -1, -1, so that two such readings compare equal.
  return RectTransform::SizeOf(root, size) ? size : Vector2{-1.0f, -1.0f};
}

}  // namespace

void LayoutRebuilder::Gather(Node* node, int axis, bool isRead) {
  if (!node->activeInHierarchy()) return;
  LayoutGroup* group = Enabled<LayoutGroup>(node);
  const bool isGroup = group != nullptr;
  // Children come first, because a group's CalculateLayoutInput works from the values they have
  // just stored. Having a group here is what makes a child's values count as read.
  for (size_t i = 0; i < node->ChildCount(); ++i) Gather(node->GetChild(i), axis, isGroup);
  RectTransform* rt = RectTransform::Of(node);
  if (!rt) return;
  // A node's layout values are read only by a layout group above it, its own fitter and its own
  // group: elsewhere they are not measured (measuring a label shapes its text, every frame).
  if (!isRead && !isGroup && !Enabled<ContentSizeFitter>(node)) return;
  if (isGroup) {
    group->CalculateLayoutInput(axis);
  } else {
    float pref = 0.0f;
    for (size_t i = 0; i < node->ComponentCount(); ++i) {
      Component* c = node->GetComponentAt(i);
      if (!c->IsKind(Component::EngineKind::Graphic)) continue;
      auto* g = static_cast<Graphic*>(c);
      if (!g->enabled() || !g->HasPreferredSize()) continue;
      // Heights can depend on the width, which is settled by then: Rebuild applies axis 0 before
      // it gathers axis 1.
      Vector2 s = g->PreferredSize(axis == 1 ? rt->rect().width : 0.0f);
      pref = std::max(pref, axis == 0 ? s.x : s.y);
    }
    rt->layoutMin[axis] = 0.0f;
    rt->layoutPreferred[axis] = pref;
    rt->layoutFlexible[axis] = 0.0f;
  }
  // Overrides come last, so they also replace what a group worked out for itself. With a graphic
  // 30 wide, minWidth 50 and no preferredWidth, min becomes 50 and preferred is raised from 30 to
  // 50.
  if (auto* le = static_cast<LayoutElement*>(node->FirstOfKind(Component::EngineKind::LayoutElement)); le && le->enabled()) {
    float mn = axis == 0 ? le->minWidth : le->minHeight;
    float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) rt->layoutMin[axis] = mn;
    if (pr >= 0) rt->layoutPreferred[axis] = pr;
    if (fl >= 0) rt->layoutFlexible[axis] = fl;
    rt->layoutPreferred[axis] = std::max(rt->layoutPreferred[axis], rt->layoutMin[axis]);
  }
}

void LayoutRebuilder::Apply(Node* node, int axis) {
  if (!node->activeInHierarchy()) return;
  if (RectTransform* rt = RectTransform::Of(node)) {
    if (auto* f = Enabled<ContentSizeFitter>(node)) {
      auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
      if (mode != ContentSizeFitter::FitMode::Unconstrained) {
        float size = mode == ContentSizeFitter::FitMode::MinSize ? rt->layoutMin[axis]
                                                                 : rt->layoutPreferred[axis];
        // The fitter resizes the node before its group runs, since SetLayout divides up the rect
        // as it finds it.
        rt->SetSizeWithCurrentAnchors(axis, size);
      }
    }
    if (LayoutGroup* g = Enabled<LayoutGroup>(node)) g->SetLayout(axis);
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) Apply(node->GetChild(i), axis);
}

LayoutRebuilder::LayoutRebuilder() = default;
LayoutRebuilder::~LayoutRebuilder() = default;

void LayoutRebuilder::Rebuild(Node* root) {
  for (int axis = 0; axis < 2; ++axis) {
    Gather(root, axis, false);
    Apply(root, axis);
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root || !root->GetNode()) return;
  Rebuild(root->GetNode());
}

std::vector<Node*> LayoutRebuilder::Roots(Engine& engine) {
  // The layout roots come from the engine's list of enabled groups and fitters on active nodes:
  // those with no enabled group or fitter above them, under an enabled root canvas. Nothing else
  // of the scene is visited.
  std::vector<Node*> roots;
  engine.ForEachRegistered(Component::EngineRegistry::Layout, [&](Component* c) {
    Node* node = c->GetNode();
    if (!HasLayout(node)) return;  // not the node's first of its kind, or a disabled one
    Canvas* top = nullptr;
    for (Node* n = node; n; n = n->GetParent()) {
      // A layout further up covers this node in its own pass, so it is no root.
      if (n != node && HasLayout(n)) return;
      // Overwritten on the way up, so the topmost canvas is the one whose enabled state counts.
      if (Component* canvas = n->FirstOfKind(Component::EngineKind::Canvas)) top = static_cast<Canvas*>(canvas);
    }
    if (top == nullptr || !top->enabled()) return;
    roots.push_back(node);
  });
  // A node with both a group and a fitter is listed once.
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  return roots;
}

void LayoutRebuilder::RebuildAll(Engine& engine) {
  for (Node* node : Roots(engine)) Rebuild(node);
}

bool LayoutRebuilder::Collect(Node* node, bool isRead, Inputs& inputs) {
  if (!node->activeInHierarchy()) return false;
  LayoutGroup* group = Enabled<LayoutGroup>(node);
  ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(node);
  bool below = false;
  // Collect stands before the || so that it runs for each child; the other way round, the first
  // hit would keep later siblings out of the lists.
  for (size_t i = 0; i < node->ChildCount(); ++i) below = Collect(node->GetChild(i), group != nullptr, inputs) || below;
  const bool measured = isRead || group != nullptr || fitter != nullptr;
  // A node that is not measured matters only for the rects of the layouts below it.
  if (!measured && !below) return false;
  if (const RectTransform* rt = RectTransform::Of(node)) inputs.rects.emplace_back(rt, isRead);
  if (!measured) return true;
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->GetComponentAt(i);
    if (c->IsKind(Component::EngineKind::Graphic) && c->enabled()) inputs.sources.emplace_back(c, kGraphic);
  }
  if (Component* le = node->FirstOfKind(Component::EngineKind::LayoutElement)) inputs.sources.emplace_back(le, kElement);
  if (group) inputs.sources.emplace_back(group, kGroup);
  if (fitter) inputs.sources.emplace_back(fitter, kFitter);
  return true;
}

// Writes in the order of the recorded lists, so two captures of the same lists can be compared by
// position. The strings are handed out as pointers, not copies, and are to be used before the
// components change.
void LayoutRebuilder::Capture(const Inputs& inputs, std::vector<float>& values,
                              std::vector<const std::string*>& strings) {
  values.clear();
  strings.clear();
  for (const auto& [rt, placed] : inputs.rects) {
    values.insert(values.end(), {rt->anchorMin.x, rt->anchorMin.y, rt->anchorMax.x, rt->anchorMax.y,
                                 rt->pivot.x, rt->pivot.y, rt->sizeDelta.x, rt->sizeDelta.y});
    // Where a group placed a child is its own output: a child moved by hand is placed again.
    if (placed) values.insert(values.end(), {rt->anchoredPosition.x, rt->anchoredPosition.y});
  }
  for (const auto& [c, kind] : inputs.sources) {
    switch (kind) {
      case kGraphic: static_cast<const Graphic*>(c)->AppendLayoutInputs(values, strings); break;
      case kGroup: static_cast<const LayoutGroup*>(c)->AppendLayoutInputs(values); break;
      case kElement: {
        auto* le = static_cast<const LayoutElement*>(c);
        values.insert(values.end(), {le->ignoreLayout ? 1.0f : 0.0f, le->minWidth, le->minHeight, le->preferredWidth,
                                     le->preferredHeight, le->flexibleWidth, le->flexibleHeight});
        break;
      }
      case kFitter: {
        auto* f = static_cast<const ContentSizeFitter*>(c);
        values.insert(values.end(), {static_cast<float>(static_cast<int>(f->horizontalFit)),
                                     static_cast<float>(static_cast<int>(f->verticalFit))});
        break;
      }
      default: break;
    }
  }
}

bool LayoutRebuilder::Changed(const Record& record) {
  // Not null here: RebuildChanged finds a record through its live root.
  Node* root = record.root.Get();
  // The shape first: while it holds, every component and rect listed is still there.
  if (root->SubtreeStamp() != record.stamp) return true;
  if (!(RootSize(root) == record.size)) return true;
  Capture(record.inputs, scratchValues_, scratchStrings_);
  const std::vector<float>& had = record.inputs.values;
  // The lengths are compared first so that memcmp stays within both buffers. It compares bits: an
  // unchanged NaN counts as equal, while 0 and -0 count as a change.
  if (scratchValues_.size() != had.size() ||
      std::memcmp(scratchValues_.data(), had.data(), had.size() * sizeof(float)) != 0) {
    return true;
  }
  if (scratchStrings_.size() != record.inputs.strings.size()) return true;
  for (size_t i = 0; i < scratchStrings_.size(); ++i) {
    if (*scratchStrings_[i] != record.inputs.strings[i]) return true;
  }
  return false;
}

// Has to run after Rebuild, so that the rects the layout has just written are not taken for a
// change next time.
void LayoutRebuilder::Remember(Record& record, Node* root) {
  record.root = Ref<Node>(root);
  record.stamp = root->SubtreeStamp();
  record.size = RootSize(root);
  record.inputs.rects.clear();
  record.inputs.sources.clear();
  Collect(root, false, record.inputs);
  // Capture reads rects and sources alone, so it can write into the values of the same record.
  Capture(record.inputs, record.inputs.values, scratchStrings_);
  record.inputs.strings.resize(scratchStrings_.size());
  for (size_t i = 0; i < scratchStrings_.size(); ++i) {
    if (record.inputs.strings[i] != *scratchStrings_[i]) record.inputs.strings[i] = *scratchStrings_[i];
  }
}

void LayoutRebuilder::RebuildChanged(Engine& engine) {
  std::vector<Node*> roots = Roots(engine);
  std::unordered_map<const Node*, size_t> known;
  known.reserve(records_.size());
  for (size_t i = 0; i < records_.size(); ++i) {
    if (const Node* n = records_[i].root.Get()) known.emplace(n, i);
  }
  // Built from the present roots, so records of roots that are gone are dropped with the old list.
  std::vector<Record> next;
  next.reserve(roots.size());
  for (Node* root : roots) {
    Record record;
    bool changed = true;
    if (auto it = known.find(root); it != known.end()) {
      // The old entry can be moved from because Roots lists a node once.
      record = std::move(records_[it->second]);
      changed = Changed(record);
    }
    // A change in frame 1 lays the root out and sets settling; frame 2 lays it out again, and if
    // the recorded values stay equal, settling clears and frame 3 skips it.
    if (changed || record.settling) {
      std::vector<float> before;
      // Copied now, because Remember overwrites the recorded values.
      if (!changed) before = record.inputs.values;
      Rebuild(root);
      ++rebuilds_;
      Remember(record, root);
      // Laid out again with nothing changed: settled once that pass moved nothing.
      record.settling = changed || before != record.inputs.values;
    }
    next.push_back(std::move(record));
  }
  records_ = std::move(next);
}

}  // namespace engine
