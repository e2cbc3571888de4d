#pragma once
// The generic base of the tween components: the settings of one animation of a value of type T,
// its own clock stepped every frame (real or game time), and the hand-over of each new value to
// the concrete component (UpdateValue). The concrete component makes `tweenValue` in PlayTween
// after calling this base, and puts its start value in place in Restore after calling this base.
//
// A run completes at the first per-frame step (or IsPlaying reading) after its last pass: the
// listeners run and, with inActiveOnComplete, the node is deactivated. `beginWith` is started and
// restored along with this tween; its links must not form a cycle.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Event.h"
#include "engine/AnimationCurve.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "ui_toolkit/STween.h"
#include "ui_toolkit/SimpleTweenerEx.h"

template <class T>
class STweenBase : public STween {
 public:
  using EasingType = SimpleTweenerEx::EasingType;

  SimpleTweener::TweenLoopType loopType = SimpleTweener::TweenLoopType::Default;
  int32_t loopCount = 0;  // 0 or less: endless
  float duration = 0.0f;
  float delay = 0.0f;
  T start{};
  T end{};
  EasingType easingType = EasingType::LinearEasing;
  bool restoreBeforeStart = true;
  bool unscaledTime = true;
  bool playOnStart = false;
  bool inActiveOnComplete = false;
  bool useCurve = false;
  engine::AnimationCurve animCurve;
  std::optional<base::Event<>> onCompleteEvent;
  std::vector<engine::Ref<STween>> beginWith;

  STweenBase() = default;
  // A copy takes the settings; its clock and run start afresh.
  STweenBase(const STweenBase& o)
      : STween(o),
        loopType(o.loopType),
        loopCount(o.loopCount),
        duration(o.duration),
        delay(o.delay),
        start(o.start),
        end(o.end),
        easingType(o.easingType),
        restoreBeforeStart(o.restoreBeforeStart),
        unscaledTime(o.unscaledTime),
        playOnStart(o.playOnStart),
        inActiveOnComplete(o.inActiveOnComplete),
        useCurve(o.useCurve),
        animCurve(o.animCurve),
        onCompleteEvent(o.onCompleteEvent),
        beginWith(o.beginWith) {}

  void Begin() override {
    PlayTween();
    for (const auto& tween : beginWith) {
      if (STween* t = tween.Get()) t->Begin();
    }
  }
  // Keeps the three values for later runs.
  void Begin(T s, T e, EasingType type) {
    start = s;
    end = e;
    easingType = type;
    Begin();
  }
  void Restore() override {
    for (const auto& tween : beginWith) {
      if (STween* t = tween.Get()) t->Restore();
    }
  }
  // Ends the run where it is and runs the completion at once (at every call).
  void Stop() { tweener.ForceComplete(); }
  void Pause() { pause = true; }
  void Resume() { pause = false; }
  bool isPause() const { return pause; }
  // Reading it can complete a finished run.
  bool IsPlaying() { return !tweener.Completed(); }
  void AddOnComplete(std::function<void()> call) {
    if (!onCompleteEvent) onCompleteEvent.emplace();
    onCompleteEvent->Add(std::move(call));
  }
  void SetOnComplete(std::function<void()> call) {
    onCompleteEvent.emplace();
    onCompleteEvent->Add(std::move(call));
  }

  float Delay() const { return delay; }
  void SetDelay(float value) { delay = value; }
  float Duration() const { return duration; }
  void SetDuration(float value) { duration = value; }
  const T& End() const { return end; }
  void SetEnd(T value) { end = value; }
  bool InActiveOnComplete() const { return inActiveOnComplete; }
  void SetInActiveOnComplete(bool value) { inActiveOnComplete = value; }

  const SimpleTweenerEx& Tweener() const { return tweener; }

  void OnEnable() override {
    if (playOnStart) PlayTween();
  }
  void Update() override {
    engine::Engine* e = GetEngine();
    if (!e) return;
    const engine::Clock& clock = e->GetClock();
    Step(unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime());
  }
  void RemapRefs(const engine::CloneMap& map) override {
    for (auto& tween : beginWith) map.Remap(tween);
  }

 protected:
  virtual void UpdateValue(T value) { (void)value; }
  virtual void PlayTween() {
    if (restoreBeforeStart) Restore();
    pause = false;
    auto complete = [this](const SimpleTweenerEx::Params& p) { OnCompleteTween(p); };
    if (useCurve) {
      tweener.Reset(duration, &animCurve, complete);
    } else {
      tweener.Reset(duration, easingType, complete);
    }
    tweener.LoopType(loopType, loopCount);
    tweener.Delay(delay);
  }
  virtual void OnCompleteTween(const SimpleTweenerEx::Params& onCompleteParams) {
    (void)onCompleteParams;
    if (onCompleteEvent) onCompleteEvent->Invoke();
    if (inActiveOnComplete && GetNode()) GetNode()->SetActive(false);
  }
  // One per-frame step by `deltaTime`.
  void Step(float deltaTime) {
    if (pause || tweener.Completed()) return;
    tweener.Update(deltaTime);
    UpdateValue(tweenValue.Value());
  }

  SimpleTweenerEx tweener;
  TweenLerp<T> tweenValue;
  bool pause = false;
};
