#pragma once
// The event system: real hit testing and the pointer's down, up, click and drag.
//
// * Hit testing goes front to back (root canvases by sortingOrder, then drawing order) and
//   honours active flags, raycastTarget, enabled graphics, canvas groups (blocksRaycasts) and
//   masks (a point outside a mask's rect hits nothing below it).
// * Each event goes to the nearest enabled component on the hit node or its ancestors that
//   implements the handler (EventHandlers.h).
// * Touch semantics: enter at the press, exit at the release; while pressed, the node under the
//   pointer is followed (sliding off a button exits it).
// * A press becomes a drag once the pointer moved dragThreshold pixels, when a drag handler
//   exists. The drag goes to the nearest drag handler above the pressed node; when that is not
//   the pressed handler (a button in a scroll view), the button gets its exit and its up, and no
//   click follows. Without a drag handler a press never drags; the click comes when the release
//   is over the same click handler as the press.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/PointerEventData.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Graphic;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}

  float dragThreshold = 10.0f;  // target pixels

  struct Hit {
    Node* node = nullptr;
    Graphic* graphic = nullptr;
  };
  // Front to back.
  std::vector<Hit> RaycastAll(Vector2 screen) const;
  Node* Raycast(Vector2 screen) const;

  void PointerDown(Vector2 screen);
  void PointerMove(Vector2 screen);
  void PointerUp(Vector2 screen);
  // The pointer is lost (focus loss): ends a drag, exits, no click.
  void Cancel();
  const PointerEventData& Pointer() const { return pointer_; }

  // The focused node (an input field being typed into).
  Node* Selected() const { return selected_.Get(); }
  void SetSelected(Node* node);

  // The nearest enabled component on `from` or its ancestors implementing I.
  template <class I>
  static I* FindHandler(Node* from, Component** owner = nullptr) {
    for (Node* n = from; n; n = n->GetParent()) {
      for (size_t i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->GetComponentAt(i);
        if (!c->isActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) {
          if (owner) *owner = c;
          return h;
        }
      }
    }
    return nullptr;
  }

 private:
  void UpdateEnter(Node* target);
  template <class I, class Fn>
  void Send(const Ref<Component>& target, Fn fn);

  Engine& engine_;
  PointerEventData pointer_;
  std::vector<Ref<Component>> entered_;
  Ref<Component> press_;
  Ref<Component> click_;
  Ref<Component> drag_;
  Ref<Node> selected_;
};

}  // namespace engine
