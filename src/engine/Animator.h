#pragma once
// Animator: plays sprite clips by state name on the node's SpriteRenderer and fires their frame
// events. Stepped in the frame's animator phase (after tweens, before LateUpdate) in scaled time.
//
// * Play(state) starts the state's clip from its start, also when it is already playing.
// * speed multiplies the clip's time; at speed 0 the clip stands still and no event fires.
// * An event fires once each time the clip's time passes it (an event at 0 fires on the first
//   step after Play). Events go to the node's IAnimationEventReceiver components, or, when it
//   has none, to the node's methods registered under the event's name (SendMessage).
// * A looping clip wraps; a clip that does not loop holds its last frame.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Component.h"
#include "engine/InstanceCount.h"

namespace engine {

class Engine;

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
  ENGINE_KIND(Animator, Animator, Animator)
 public:
  float speed = 1.0f;

  void AddClip(AnimationClip clip);
  // Every state of a battle unit from the clip content file (AnimationClipLibrary), e.g.
  // "hero.10004"; a state the file lacks gets a default clip (logged).
  void LoadClips(std::string_view unitId);
  bool HasState(std::string_view state) const;
  const AnimationClip* GetClip(std::string_view state) const;
  // Seconds into `state`'s clip of its first event named `functionName` (the attack blow, the
  // skill's hit), or nothing.
  std::optional<float> EventTime(std::string_view state, std::string_view functionName) const;
  // False (and nothing changes) when there is no such state.
  bool Play(std::string_view state);
  const std::string& CurrentState() const { return state_; }
  float StateTime() const { return time_; }
  // Time over length; for a clip that does not loop it stops at 1.
  float NormalizedTime() const;
  bool IsPlaying(std::string_view state) const { return state_ == state; }

  void Step(float dt);
  // The animator phase: steps every enabled animator on an active node.
  static void StepAll(Engine& engine);

 private:
  const AnimationClip* Clip() const;
  void Fire(const AnimationEvent& e);
  void ShowFrame();

  std::vector<AnimationClip> clips_;
  std::string state_;
  float time_ = 0.0f;
  bool fresh_ = false;
  uint64_t playCount_ = 0;
  InstanceCount<Animator> live_;
};

}  // namespace engine
