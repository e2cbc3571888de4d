#pragma once
// The engine's tween library: values, positions, scales, colours and alphas moved over time.
//
//   auto& tw = engine->Tweens();
//   tw.AlphaTo(group, getAlpha, setAlpha, 1.0f, 0.2f).SetTimeMode(TimeMode::Real)
//       .OnComplete([this] { ShowComplete(); });
//   tw.ScaleTo(content, Vector3::One(), 0.2f).SetEase(Ease::OutBack);
//   tw.Kill(group);        // stop where it is, no completion
//   tw.Kill(group, true);  // jump to the end and run the completion
//
// * Every tween has a target: a node or component (the tween is dropped silently once it is
//   destroyed) or an opaque key. Kill and IsTweening address all tweens of a target.
// * A tween of a getter/setter pair reads its start value when it starts (after its delay), so
//   anything with a getter and a setter can be tweened (the UI's anchored positions, a canvas
//   group's alpha, a graphic's colour).
// * The default ease is OutQuad, the default time scaled game time; tweens keep running on
//   inactive nodes unless killed.
// * A tween made during a frame starts counting in the next frame; a tween of duration 0
//   completes in the next tween step.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Easing.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Node;
class TweenLibrary;

using TweenId = uint64_t;

// What a tween moves, for Kill and IsTweening.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const Object* object)  // NOLINT(google-explicit-constructor)
      : key_(Ref<Object>(object).Key()), guard_(object), guarded_(object != nullptr) {}
  // An opaque target (a plain value owned by something that outlives the tween).
  static TweenTarget Key(const void* key) { return TweenTarget(reinterpret_cast<uintptr_t>(key)); }

  uint64_t key() const { return key_; }
  bool Alive() const { return !guarded_ || guard_.Get() != nullptr; }
  bool Guarded() const { return guarded_; }

 private:
  explicit TweenTarget(uint64_t key) : key_(key | (1ull << 63)) {}
  uint64_t key_ = 0;
  Ref<Object> guard_;
  bool guarded_ = false;
};

// Handle of one tween; the setters return the handle for chaining. Setting on a finished tween
// does nothing.
class Tween {
 public:
  Tween() = default;
  Tween(TweenLibrary* library, TweenId id) : library_(library), id_(id) {}

  Tween& SetEase(Ease ease);
  Tween& SetEase(AnimationCurve curve);  // the curve maps the linear fraction to the eased one
  Tween& SetDelay(float seconds);
  Tween& SetTimeMode(TimeMode mode);
  Tween& OnComplete(std::function<void()> fn);
  bool IsAlive() const;
  // Stops the tween; with `complete`, first sets its end value and runs its completion.
  void Kill(bool complete = false);
  TweenId id() const { return id_; }

 private:
  TweenLibrary* library_ = nullptr;
  TweenId id_ = 0;
};

class TweenLibrary {
 public:
  template <class T>
  using Getter = std::function<T()>;
  template <class T>
  using Setter = std::function<void(const T&)>;

  explicit TweenLibrary(const Clock& clock);
  ~TweenLibrary();
  TweenLibrary(const TweenLibrary&) = delete;
  TweenLibrary& operator=(const TweenLibrary&) = delete;

  // A float from `from` to `to`, handed to `setter` at every step.
  Tween ValueTo(TweenTarget target, float from, float to, float duration,
                std::function<void(float)> setter);
  // Getter/setter tweens; T is float, Vector2, Vector3 or Color.
  template <class T>
  Tween To(TweenTarget target, Getter<T> getter, Setter<T> setter, T to, float duration);

  // Node transforms (the node is the target).
  Tween MoveTo(Node* node, Vector3 worldPosition, float duration);
  Tween MoveLocalTo(Node* node, Vector3 localPosition, float duration);
  Tween MoveLocalXTo(Node* node, float x, float duration);
  Tween ScaleTo(Node* node, Vector3 localScale, float duration);
  // Named forms of To for the UI's targets (anchored positions, colours, alphas).
  Tween Vector2To(TweenTarget target, Getter<Vector2> g, Setter<Vector2> s, Vector2 to, float d) {
    return To<Vector2>(target, std::move(g), std::move(s), to, d);
  }
  Tween ColorTo(TweenTarget target, Getter<Color> g, Setter<Color> s, Color to, float d) {
    return To<Color>(target, std::move(g), std::move(s), to, d);
  }
  Tween AlphaTo(TweenTarget target, Getter<float> g, Setter<float> s, float to, float d) {
    return To<float>(target, std::move(g), std::move(s), to, d);
  }

  // Stops every tween of `target`; with `complete`, each first jumps to its end value and runs
  // its completion. Returns how many were stopped.
  int Kill(TweenTarget target, bool complete = false);
  bool Kill(TweenId id, bool complete);
  int KillAll(bool complete = false);
  // Restart: drops every tween whose target is an opaque key.
  void DropUnguarded();
  bool IsTweening(TweenTarget target) const;
  bool IsAlive(TweenId id) const;
  size_t Count() const;

  // The frame step.
  void Update();

 private:
  friend class Tween;
  struct Channel {
    virtual ~Channel() = default;
    virtual void Capture() = 0;
    virtual void Apply(float t) = 0;
  };
  template <class T>
  struct TypedChannel;
  struct Entry {
    TweenId id = 0;
    TweenTarget target;
    std::unique_ptr<Channel> channel;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsed = 0.0f;
    Ease ease = kDefaultEase;
    std::unique_ptr<AnimationCurve> curve;
    TimeMode mode = TimeMode::Scaled;
    int64_t frame = 0;
    std::function<void()> onComplete;
    bool started = false;
    bool dead = false;
  };
  Tween Add(TweenTarget target, std::unique_ptr<Channel> channel, float duration);
  Entry* Find(TweenId id) const;
  float Eased(const Entry& e, float t) const;
  void Finish(Entry& e, bool complete);
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<TweenId, Entry*> byId_;
  TweenId lastId_ = 0;
  int iterating_ = 0;
};

template <class T>
struct TweenLibrary::TypedChannel : TweenLibrary::Channel {
  Getter<T> getter;
  Setter<T> setter;
  T from{};
  T to{};
  void Capture() override {
    if (getter) from = getter();
  }
  void Apply(float t) override {
    if (!setter) return;
    if constexpr (std::is_same_v<T, float>) {
      setter(from + (to - from) * t);
    } else {
      setter(T::LerpUnclamped(from, to, t));
    }
  }
};

template <class T>
Tween TweenLibrary::To(TweenTarget target, Getter<T> getter, Setter<T> setter, T to,
                       float duration) {
  auto channel = std::make_unique<TypedChannel<T>>();
  channel->getter = std::move(getter);
  channel->setter = std::move(setter);
  channel->to = to;
  return Add(target, std::move(channel), duration);
}

}  // namespace engine
