#pragma once
// What the two list containers share about their cells: clearing, placing a copy of a template,
// finding a pool cell that is still in the list, and the clamps of the scroll offsets.
#include "engine/Ref.h"

namespace engine {
class Node;
}
class UEListComponent;

class UEListCells {
 public:
  // Clamp that tolerates an empty range (a content smaller than the view): the low end wins.
  static float ClampLow(float v, float lo, float hi);
  // The fraction dropped toward zero.
  static float Whole(float v);
  // A pool cell still in the list: cleared cells are detached at once and destroyed at the end of
  // the frame.
  static UEListComponent* LiveCell(const engine::Ref<UEListComponent>& ref, const engine::Node* content);
  // Hides, detaches and destroys (at the end of the frame: a cell may be the one running this
  // rebuild) every child of `content`.
  static void ClearChildren(engine::Node* content);
  // A copy of `prefab` under `content`, anchored top-left at the origin with the given size.
  static engine::Node* PlaceCopy(const engine::Node& prefab, engine::Node* content, float width, float height);
};
