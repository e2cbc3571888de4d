#pragma once
// Which skill a hero's template carries, by hero id. A hero without a skill of its own gets the
// plain base, whose start does nothing beyond the skill animation.
#include <cstdint>

class SkillBase;
namespace engine {
class Node;
}

class SkillFactory {
 public:
  static SkillBase* AddSkill(engine::Node* heroNode, int32_t heroID);
};
