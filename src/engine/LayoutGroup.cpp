/*
 * Computes the sizes that row, column and grid layouts ask for and places their children. For an
 * axis, the input step must run first: it stores min, preferred and flexible sizes on the group's
 * own rect transform, and the linear placement step reads those totals back to share out the
 * space. Both steps take their children from LayoutChildren, and placement ends in
 * SetChildAlongAxis. The grid derives its columns from its own rect, so its width has to be
 * settled before its height is computed.
 */
#include "engine/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/GridLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/Node.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  Node* node = GetNode();
  for (size_t i = 0; i < node->ChildCount(); ++i) {
    Node* c = node->GetChild(i);
    if (!c->activeInHierarchy()) continue;
    RectTransform* rt = RectTransform::Of(c);
    if (!rt) continue;
    if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) {
      continue;
    }
    out.push_back(rt);
  }
  return out;
}

// The layout pass compares these floats by position with an earlier capture, so a setting that
// affects the layout has to be appended here or in an override for a change of it to be noticed.
void LayoutGroup::AppendLayoutInputs(std::vector<float>& values) const {
  values.insert(values.end(), {padding.left, padding.right, padding.top, padding.bottom,
                               static_cast<float>(static_cast<int>(childAlignment))});
}

void HorizontalOrVerticalLayoutGroup::AppendLayoutInputs(std::vector<float>& values) const {
  LayoutGroup::AppendLayoutInputs(values);
  values.insert(values.end(), {spacing, childControlWidth ? 1.0f : 0.0f, childControlHeight ? 1.0f : 0.0f,
                               childForceExpandWidth ? 1.0f : 0.0f, childForceExpandHeight ? 1.0f : 0.0f});
}

void GridLayoutGroup::AppendLayoutInputs(std::vector<float>& values) const {
  LayoutGroup::AppendLayoutInputs(values);
  values.insert(values.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y,
                               static_cast<float>(static_cast<int>(constraint)), static_cast<float>(constraintCount)});
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (axis == 0) {
    // With both anchors on the left edge, sizeDelta is the size itself and anchoredPosition is
    // where the pivot lies: pos 10, size 40 and pivot 0.5 give 30.
    child->anchorMin.x = child->anchorMax.x = 0.0f;
    child->sizeDelta.x = size;
    child->anchoredPosition.x = pos + size * child->pivot.x;
  } else {
    child->anchorMin.y = child->anchorMax.y = 1.0f;
    child->sizeDelta.y = size;
    // The anchors are at the top and y grows upwards, hence the minus sign and the distance from
    // the top to the pivot: pos 10, size 40 and pivot 0.25 give -(10 + 30) = -40.
    child->anchoredPosition.y = -(pos + size * (1.0f - child->pivot.y));
  }
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos) {
  float size = child->rect().size().x;
  if (axis == 1) size = child->rect().size().y;
  SetChildAlongAxis(child, axis, pos, size);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  float required = requiredWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
  Rect r = Rt() ? Rt()->rect() : Rect{};
  float available = axis == 0 ? r.width : r.height;
  float surplus = available - required;
  float align = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
  // Width 200, padding 10 a side, contents 100 and a fraction of 0.5 give 10 + 80 * 0.5 = 50. When
  // the contents do not fit, the surplus is negative and the same fraction of it moves the start
  // outwards.
  return (axis == 0 ? padding.left : padding.top) + surplus * align;
}

void LayoutGroup::SetOwnInput(int axis, float min, float preferred, float flexible) const {
  if (RectTransform* rt = Rt()) {
    rt->layoutMin[axis] = min;
    rt->layoutPreferred[axis] = std::max(min, preferred);
    rt->layoutFlexible[axis] = flexible;
  }
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control,
                                                 bool expand, float& min, float& preferred,
                                                 float& flexible) const {
  if (!control) {
    Rect r = child->rect();
    min = preferred = axis == 0 ? r.width : r.height;
    flexible = 0.0f;
  } else {
    min = child->layoutMin[axis];
    preferred = child->layoutPreferred[axis];
    flexible = child->layoutFlexible[axis];
  }
  // Applies to uncontrolled children too: they keep their size but get a share of the spare room
  // as a larger slot.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = pad, totalPref = pad, totalFlex = 0.0f;
  // True when the axis runs across the direction of stacking: a column's widths (axis 0) give
  // true, its heights (axis 1) false. Across, the largest child counts; along, the sizes add up.
  bool across = isVertical != (axis == 1);
  auto children = LayoutChildren();
  for (RectTransform* c : children) {
    float mn, pr, fl;
    ChildSizes(c, axis, control, expand, mn, pr, fl);
    if (across) {
      totalMin = std::max(mn + pad, totalMin);
      totalPref = std::max(pr + pad, totalPref);
      totalFlex = std::max(fl, totalFlex);
    } else {
      totalMin += mn + spacing;
      totalPref += pr + spacing;
      totalFlex += fl;
    }
  }
  // The loop added a spacing after each child, one too many: three children of 20 with spacing 5
  // come to 75, then 70.
  if (!across && !children.empty()) totalMin -= spacing, totalPref -= spacing;
  SetOwnInput(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* self = Rt();
  if (!self) return;
  Rect r = self->rect();
  float size = axis == 0 ? r.width : r.height;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float align = axis == 0 ? HorizontalFraction(childAlignment) : VerticalFraction(childAlignment);
  bool across = isVertical != (axis == 1);
  float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
  auto children = LayoutChildren();
  if (across) {
    float inner = size - pad;
    for (RectTransform* c : children) {
      float mn, pr, fl;
      ChildSizes(c, axis, control, expand, mn, pr, fl);
      // The inner max keeps the upper bound at or above the lower one, as std::clamp requires.
      // With size 200, inner 180, min 20 and preferred 60, a child gets 60, or 180 once it is
      // flexible.
      float required = std::clamp(inner, mn, std::max(mn, fl > 0.0f ? size : pr));
      float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required);
      } else {
        float actual = axis == 0 ? c->rect().width : c->rect().height;
        SetChildAlongAxis(c, axis, start + (required - actual) * align, actual);
      }
    }
    return;
  }
  float pos = axis == 0 ? padding.left : padding.top;
  float totalMin = self->layoutMin[axis], totalPref = self->layoutPreferred[axis];
  float totalFlex = self->layoutFlexible[axis];
  float flexMultiplier = 0.0f;
  float surplus = size - totalPref;
  if (surplus > 0.0f) {
    if (totalFlex == 0.0f) {
      // No child takes up the spare room, so they move as a block; StartOffset adds the padding
      // itself, hence the subtraction.
      pos = StartOffset(axis, totalPref - pad);
    } else {
      flexMultiplier = surplus / totalFlex;
    }
  }
  float lerp = 0.0f;
  // Between the totals, children grow from min to preferred in step: totals 100 and 200 with size
  // 150 give 0.5, so a child of 20 to 60 gets 40. Equal totals would divide by zero.
  if (totalMin != totalPref) lerp = std::clamp((size - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
  for (RectTransform* c : children) {
    float mn, pr, fl;
    ChildSizes(c, axis, control, expand, mn, pr, fl);
    float childSize = mn + (pr - mn) * lerp + fl * flexMultiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize);
    } else {
      float actual = axis == 0 ? c->rect().width : c->rect().height;
      SetChildAlongAxis(c, axis, pos + (childSize - actual) * align, actual);
    }
    pos += childSize + spacing;
  }
}

int GridLayoutGroup::ColumnCount() const {
  int n = static_cast<int>(LayoutChildren().size());
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    return std::max(1, (n + rows - 1) / rows);
  }
  float width = Rt() ? Rt()->rect().width : 0.0f;
  float step = cellSize.x + spacing.x;
  if (step <= 0.0f) return std::max(1, n);
  // A row has one gap fewer than it has cells, so one spacing is added before dividing: width 320,
  // cell 100 and spacing 10 give 330 / 110 = 3. The small addend keeps a rounding error from
  // losing a column that just fits.
  return std::max(1, static_cast<int>(std::floor((width - padding.Horizontal() + spacing.x + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  int n = static_cast<int>(LayoutChildren().size());
  if (axis == 0) {
    int minCols = 1, prefCols = 1;
    if (constraint == Constraint::FixedColumnCount) {
      minCols = prefCols = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
      minCols = prefCols = std::max(1, (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    } else {
      prefCols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    auto width = [&](int cols) { return padding.Horizontal() + cellSize.x * cols + spacing.x * (cols - 1); };
    SetOwnInput(0, width(minCols), width(prefCols), 0.0f);
  } else {
    int cols = ColumnCount();
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    if (constraint == Constraint::FixedRowCount) rows = std::max(1, constraintCount);
    float h = padding.Vertical() + cellSize.y * rows + spacing.y * std::max(0, rows - 1);
    SetOwnInput(1, h, h, 0.0f);
  }
}

void GridLayoutGroup::SetLayout(int axis) {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size());
  int cols = ColumnCount();
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // Aligns the cells in use, not the empty columns: 2 children in 5 columns are placed as a block
  // of 2.
  int usedCols = std::min(cols, n);
  float required = axis == 0 ? usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x
                             : rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  float start = StartOffset(axis, required);
  for (int i = 0; i < n; ++i) {
    int cell = axis == 0 ? i % cols : i / cols;
    float step = axis == 0 ? cellSize.x + spacing.x : cellSize.y + spacing.y;
    SetChildAlongAxis(children[static_cast<size_t>(i)], axis, start + step * cell,
                      axis == 0 ? cellSize.x : cellSize.y);
  }
}

}  // namespace engine
