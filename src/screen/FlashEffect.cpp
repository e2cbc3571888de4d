/*
 * Shows the node and schedules its hiding, cancelling any pending hide so it cannot cut the new
 * flash short.
 */
#include "screen/FlashEffect.h"

#include "engine/Node.h"

void FlashEffect::Play(engine::Node* node) {
  if (FlashEffect* effect = node ? node->GetComponent<FlashEffect>() : nullptr) effect->Play();
}

void FlashEffect::Play() {
  CancelInvoke();
  GetNode()->SetActive(true);
  Invoke(SHOW_SECONDS, [this] { GetNode()->SetActive(false); }, engine::TimeMode::Real);
}
