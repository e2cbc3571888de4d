/*
 * Schedules a delayed destroy through a Ref, checked on firing because the node may be gone.
 */
#include "battle/SelfDestruct.h"

#include "engine/Engine.h"
#include "engine/Node.h"

void SelfDestruct::Start() {
  if (selfdestruct_in == 0.0f) return;
  engine::Ref<engine::Node> self(GetNode());
  GetEngine()->Invoke(selfdestruct_in, [self] {
    if (engine::Node* node = self.Get()) engine::Destroy(node);
  });
}
