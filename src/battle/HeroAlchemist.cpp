#include "battle/HeroAlchemist.h"

#include "base/Random.h"

void HeroAlchemist::PlayAttackAnimation() {
  // The three animations may differ in length, so the pick is the battle's own draw.
  PlayAnimation("Attack" + std::to_string(base::Random::Gameplay().Range(1, 4)));
}
