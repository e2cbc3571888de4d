/*
 * Advances the current clip's time, fires the events passed on the way and puts the matching frame
 * on the SpriteRenderer. Play resets the time and shows the first frame at once; StepAll then
 * drives Step with the clock's delta. Handlers run in the middle of a step and may call back into
 * the animator, so Step works on copies and watches playCount_ for a restart.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/AnimationClipLibrary.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// A clip of the same name is replaced in place. Either path can invalidate pointers from GetClip
// or change what they point to.
void Animator::AddClip(AnimationClip clip) {
  for (auto& c : clips_) {
    if (c.name == clip.name) {
      c = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

void Animator::LoadClips(std::string_view unitId) {
  AnimationClipLibrary::Instance().Apply(*this, unitId);
}

const AnimationClip* Animator::GetClip(std::string_view state) const {
  for (const auto& c : clips_) {
    if (c.name == state) return &c;
  }
  return nullptr;
}

std::optional<float> Animator::EventTime(std::string_view state, std::string_view functionName) const {
  if (const AnimationClip* clip = GetClip(state)) {
    for (const auto& e : clip->events) {
      if (e.functionName == functionName) return e.time;
    }
  }
  return std::nullopt;
}

bool Animator::HasState(std::string_view state) const {
  for (const auto& c : clips_) {
    if (c.name == state) return true;
  }
  return false;
}

const AnimationClip* Animator::Clip() const {
  for (const auto& c : clips_) {
    if (c.name == state_) return &c;
  }
  return nullptr;
}

bool Animator::Play(std::string_view state) {
  if (!HasState(state)) return false;
  state_ = std::string(state);
  time_ = 0.0f;
  // Lets the next Step include events at time 0, which its normal "later than" test would miss.
  fresh_ = true;
  ++playCount_;
  ShowFrame();
  return true;
}

float Animator::NormalizedTime() const {
  const AnimationClip* clip = Clip();
  if (!clip || clip->length <= 0.0f) return 0.0f;
  return time_ / clip->length;
}

void Animator::Fire(const AnimationEvent& e) {
  Node* node = GetNode();
  bool received = false;
  // The count is read again on each turn because a handler may add or remove components.
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->GetComponentAt(i);
    if (!c->isActiveAndEnabled()) continue;
    if (auto* r = dynamic_cast<IAnimationEventReceiver*>(c)) {
      r->OnAnimationEvent(e);
      received = true;
    }
  }
  // Used only when no enabled receiver took the event; this route passes the name without the int
  // argument.
  if (!received) SendMessage(node, e.functionName);
}

void Animator::ShowFrame() {
  const AnimationClip* clip = Clip();
  if (!clip || clip->frames.empty()) return;
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  int n = static_cast<int>(clip->frames.size());
  int frame = static_cast<int>(std::floor(time_ * clip->frameRate));
  // With 6 frames, index 7 shows frame 1 in a looping clip and frame 5 in one that holds its end.
  frame = clip->loop ? ((frame % n) + n) % n : std::min(std::max(frame, 0), n - 1);
  sr->sprite = clip->frames[static_cast<size_t>(frame)];
}

void Animator::Step(float dt) {
  const AnimationClip* clip = Clip();
  float advance = dt * speed;
  // The negated test also stops on NaN, and an infinite advance is refused before it reaches the
  // lap loop.
  if (!clip || !(advance > 0.0f) || !std::isfinite(advance)) return;
  const uint64_t play = playCount_;
  const float length = std::max(clip->length, 0.0f);
  const bool loop = clip->loop && length > 0.0f;
  // Copy: a handler may replace the clips or restart the state.
  const std::vector<AnimationEvent> events = clip->events;
  bool inclusive = fresh_;
  // Cleared before any event fires, so that a Play inside a handler can set it again.
  fresh_ = false;
  float t = time_;
  float remaining = advance;
  // Each turn covers one pass up to the clip's end. At length 1, time 0.9 and advance 0.3, it
  // fires events up to 1.0, then those from 0 to 0.2. The cap of 64 bounds the work for very short
  // clips, and time beyond it is dropped.
  for (int lap = 0; lap < 64; ++lap) {
    float end = std::min(t + remaining, length);
    for (const auto& e : events) {
      if ((inclusive ? e.time >= t : e.time > t) && e.time <= end) {
        Fire(e);
        // Play has already set the new time and frame, so writing the old ones back would undo the
        // restart.
        if (playCount_ != play) return;  // restarted by a handler
      }
    }
    remaining -= end - t;
    t = end;
    if (!loop || remaining <= 0.0f || t < length) break;
    t = 0.0f;  // next lap: its events at 0 fire again
    inclusive = true;
  }
  time_ = loop && t >= length ? 0.0f : t;
  ShowFrame();
}

void Animator::StepAll(Engine& engine) {
  // The engine lists the animators enabled on active nodes; no walk of the scene.
  const float dt = engine.GetClock().DeltaTime();
  engine.ForEachRegistered(Component::EngineRegistry::Animator, [dt](Component* c) { static_cast<Animator*>(c)->Step(dt); });
}

}  // namespace engine
