#pragma once
// LayoutGroup: the base of the layout groups. A group arranges its active children that have a
// rect transform (and no ignoring LayoutElement) inside its rect minus padding, and offers the
// size it needs (min, preferred, flexible) to its own parent and to a ContentSizeFitter.
// Axis 0 is horizontal, 1 vertical; the layout pass does all widths, then all heights.
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/TextAnchor.h"

namespace engine {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
  ENGINE_KIND(LayoutGroup, LayoutGroup, Layout)
 public:
  LayoutRole GetLayoutRole() const override { return LayoutRole::Group; }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Fills this node's layoutMin/Preferred/Flexible for `axis` from the children's.
  virtual void CalculateLayoutInput(int axis) = 0;
  // Places and sizes the children along `axis`.
  virtual void SetLayout(int axis) = 0;
  // The settings the layout reads (padding, spacing, ...), for the layout pass to see a change.
  virtual void AppendLayoutInputs(std::vector<float>& values) const;

  std::vector<RectTransform*> LayoutChildren() const;
  // Puts `child` at `pos` from the left (axis 0) or top (axis 1) edge of this rect with `size`.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos);

 protected:
  RectTransform* Rt() const { return GetComponent<RectTransform>(); }
  float StartOffset(int axis, float requiredWithoutPadding) const;
  void SetOwnInput(int axis, float min, float preferred, float flexible) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void AppendLayoutInputs(std::vector<float>& values) const override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min,
                  float& preferred, float& flexible) const;
};

}  // namespace engine
