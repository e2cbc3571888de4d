/*
 * Runs timed changes of values. Add() files an entry under a fresh id, Update() moves the live
 * entries forward, and a Tween handle looks its entry up by that id to adjust or kill it. Ending a
 * tween only marks it dead; Compact() erases dead entries later, and not while iterating_ is above
 * zero, so setters and completion callbacks may add or kill tweens in the middle of a walk.
 */
#include "engine/TweenLibrary.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Node.h"

namespace engine {

// ---- handle ---------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (library_) {
    if (auto* e = library_->Find(id_)) {
      e->ease = ease;
      // Eased() prefers a curve whenever one is set, so a named ease has to clear it to take
      // effect.
      e->curve.reset();
    }
  }
  return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
  if (library_) {
    if (auto* e = library_->Find(id_)) e->curve = std::make_unique<AnimationCurve>(std::move(curve));
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (library_) {
    // The delay is fixed once the tween has started; a negative one becomes 0.
    if (auto* e = library_->Find(id_); e && !e->started) e->delay = std::max(0.0f, seconds);
  }
  return *this;
}

Tween& Tween::SetTimeMode(TimeMode mode) {
  if (library_) {
    if (auto* e = library_->Find(id_)) e->mode = mode;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (library_) {
    if (auto* e = library_->Find(id_)) e->onComplete = std::move(fn);
  }
  return *this;
}

bool Tween::IsAlive() const { return library_ && library_->IsAlive(id_); }

void Tween::Kill(bool complete) {
  if (library_) library_->Kill(id_, complete);
}

// ---- library --------------------------------------------------------------------------------

TweenLibrary::TweenLibrary(const Clock& clock) : clock_(clock) {}

TweenLibrary::~TweenLibrary() = default;

Tween TweenLibrary::Add(TweenTarget target, std::unique_ptr<Channel> channel, float duration) {
  auto e = std::make_unique<Entry>();
  e->id = ++lastId_;
  e->target = target;
  e->channel = std::move(channel);
  e->duration = std::max(0.0f, duration);
  // Update() gives no time to an entry in the frame that made it, so the tween's clock starts with
  // the next frame.
  e->frame = clock_.FrameCount();
  // The raw pointer stays valid while entries_ grows, because each entry has its own heap
  // allocation.
  byId_[e->id] = e.get();
  TweenId id = e->id;
  entries_.push_back(std::move(e));
  return Tween(this, id);
}

Tween TweenLibrary::ValueTo(TweenTarget target, float from, float to, float duration,
                            std::function<void(float)> setter) {
  return To<float>(
      target, [from] { return from; },
      [setter = std::move(setter)](const float& v) {
        if (setter) setter(v);
      },
      to, duration);
}

Tween TweenLibrary::MoveTo(Node* node, Vector3 worldPosition, float duration) {
  // Getter and setter test the Ref each time they run, so with the node gone they return a default
  // or do nothing.
  Ref<Node> ref(node);
  return To<Vector3>(
      node, [ref] { return ref ? ref->GetPosition() : Vector3(); },
      [ref](const Vector3& v) {
        if (ref) ref->SetPosition(v);
      },
      worldPosition, duration);
}

Tween TweenLibrary::MoveLocalTo(Node* node, Vector3 localPosition, float duration) {
  Ref<Node> ref(node);
  return To<Vector3>(
      node, [ref] { return ref ? ref->localPosition : Vector3(); },
      [ref](const Vector3& v) {
        if (ref) ref->localPosition = v;
      },
      localPosition, duration);
}

Tween TweenLibrary::MoveLocalXTo(Node* node, float x, float duration) {
  Ref<Node> ref(node);
  return To<float>(
      node, [ref] { return ref ? ref->localPosition.x : 0.0f; },
      [ref](const float& v) {
        if (ref) ref->localPosition.x = v;
      },
      x, duration);
}

Tween TweenLibrary::ScaleTo(Node* node, Vector3 localScale, float duration) {
  Ref<Node> ref(node);
  return To<Vector3>(
      node, [ref] { return ref ? ref->localScale : Vector3::One(); },
      [ref](const Vector3& v) {
        if (ref) ref->localScale = v;
      },
      localScale, duration);
}

// A dead entry may still be in byId_ until Compact() runs; treating it as absent turns handle
// calls on a finished tween into no-ops.
TweenLibrary::Entry* TweenLibrary::Find(TweenId id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->dead ? nullptr : it->second;
}

float TweenLibrary::Eased(const Entry& e, float t) const {
  return e.curve ? e.curve->Evaluate(t) : Easing::Evaluate(e.ease, t);
}

// Marks the entry dead before running anything, so a callback that kills the same tween again has
// no effect. The end value and the callback are skipped when complete is false or the target is
// gone.
void TweenLibrary::Finish(Entry& e, bool complete) {
  if (e.dead) return;
  e.dead = true;
  if (!complete || !e.target.Alive()) return;
  try {
    // A tween killed before its first step, or during its delay, has not captured yet.
    if (!e.started) e.channel->Capture();
    e.channel->Apply(1.0f);
    if (e.onComplete) {
      auto fn = std::move(e.onComplete);
      fn();
    }
  } catch (const std::exception& ex) {
    base::Log::Exception(std::string("Tween completion: ") + ex.what());
  } catch (...) {
    base::Log::Exception("Tween completion: unknown exception");
  }
}

int TweenLibrary::Kill(TweenTarget target, bool complete) {
  int count = 0;
  // Fixed before the walk: tweens that completion callbacks add for this target survive the call.
  const size_t n = entries_.size();
  ++iterating_;
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.target.key() != target.key()) continue;
    Finish(e, complete);
    ++count;
  }
  --iterating_;
  Compact();
  return count;
}

bool TweenLibrary::Kill(TweenId id, bool complete) {
  Entry* e = Find(id);
  if (!e) return false;
  // Without the raised count, a callback that kills another tween would reach Compact() and free
  // this entry while Finish() still refers to it.
  ++iterating_;
  Finish(*e, complete);
  --iterating_;
  Compact();
  return true;
}

int TweenLibrary::KillAll(bool complete) {
  int count = 0;
  ++iterating_;
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    if (entries_[i]->dead) continue;
    Finish(*entries_[i], complete);
    ++count;
  }
  --iterating_;
  Compact();
  return count;
}

// Ends these tweens silently, with neither end value nor callback.
void TweenLibrary::DropUnguarded() {
  for (auto& e : entries_) {
    if (!e->target.Guarded()) e->dead = true;
  }
  Compact();
}

bool TweenLibrary::IsTweening(TweenTarget target) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->dead && e->target.key() == target.key() && e->target.Alive();
  });
}

bool TweenLibrary::IsAlive(TweenId id) const {
  const Entry* e = Find(id);
  return e && e->target.Alive();
}

size_t TweenLibrary::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->dead && e->target.Alive();
  }));
}

void TweenLibrary::Update() {
  const int64_t frame = clock_.FrameCount();
  // Tweens added during the walk wait for the next Update().
  const size_t n = entries_.size();
  ++iterating_;
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (!e.target.Alive()) {
      e.dead = true;  // its target is gone
      continue;
    }
    try {
      float dt = e.frame < frame ? clock_.Delta(e.mode) : 0.0f;
      if (e.delay > 0.0f) {
        e.delay -= dt;
        if (e.delay > 0.0f) continue;
        // The time left over after the delay counts towards the tween: a delay of 0.5 and a step
        // of 0.75 leave -0.25, so 0.25 goes into elapsed.
        dt = -e.delay;
        e.delay = 0.0f;
      }
      if (!e.started) {
        e.started = true;
        e.channel->Capture();
      }
      e.elapsed += dt;
      // Even a tween of zero duration cannot finish in the frame that made it; until then t is 0.
      bool done = e.frame < frame && e.elapsed >= e.duration;
      float t = e.duration > 0.0f ? std::min(1.0f, e.elapsed / e.duration) : (done ? 1.0f : 0.0f);
      // The last step applies exactly 1, whatever the curve gives at its end.
      e.channel->Apply(done ? 1.0f : Eased(e, t));
      if (done) {
        e.dead = true;
        if (e.onComplete) {
          auto fn = std::move(e.onComplete);
          fn();
        }
      }
    } catch (const std::exception& ex) {
      // A tween that throws is dropped, and the walk goes on with the others.
      e.dead = true;
      base::Log::Exception(std::string("Tween: ") + ex.what());
    } catch (...) {
      e.dead = true;
      base::Log::Exception("Tween: unknown exception");
    }
  }
  --iterating_;
  Compact();
}

void TweenLibrary::Compact() {
  if (iterating_ > 0) return;
  bool any = std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; });
  if (!any) return;
  // The index goes first, while the entries that hold the ids still exist.
  for (const auto& e : entries_) {
    if (e->dead) byId_.erase(e->id);
  }
  std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
