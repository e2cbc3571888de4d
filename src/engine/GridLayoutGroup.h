#pragma once
// Children in a grid of equal cells, row by row from the upper left.
#include "engine/LayoutGroup.h"
#include "engine/Vector2.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;
  void AppendLayoutInputs(std::vector<float>& values) const override;
  // Columns the grid uses at its current width.
  int ColumnCount() const;
};

}  // namespace engine
