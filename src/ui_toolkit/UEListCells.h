#pragma once
// What the two list containers share about their cells: clearing, placing a copy of a template,
// finding a pool cell that is still in the list, the clamps of the scroll offsets, the layout of
// a page shown late and the subscription to the scroll view.
#include <functional>

#include "base/Event.h"
#include "engine/Ref.h"
#include "engine/ScrollRect.h"
#include "engine/Vector2.h"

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
  // Lays out the whole canvas `node` lies in, so that a page just shown has its sizes at once.
  static void LayOut(engine::Node* node);

  // A list's one subscription to its scroll view: binding again to the same view keeps it,
  // binding to another moves it, and it ends with its owner.
  class ScrollSubscription {
   public:
    ScrollSubscription() = default;
    ScrollSubscription(const ScrollSubscription&) = delete;
    ScrollSubscription& operator=(const ScrollSubscription&) = delete;
    void Bind(engine::ScrollRect* scroll, std::function<void(engine::Vector2)> listener);
    void Reset();

   private:
    engine::Ref<engine::ScrollRect> target;
    base::Subscription subscription;
  };
};
