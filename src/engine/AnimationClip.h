#pragma once
// A sprite animation clip: frames at a frame rate, a length, looping or not, and frame events
// (a handler name and an int argument at a time in the clip).
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  int intParameter = 0;
};

struct AnimationClip {
  std::string name;  // the state name it is played by
  float length = 1.0f;
  bool loop = true;
  float frameRate = 12.0f;
  std::vector<SpritePtr> frames;
  std::vector<AnimationEvent> events;
};

// Components that take a clip's events by name and argument (a unit's event relay).
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace engine
