/*
 * Keeps functions to run once, each with a due time on its own clock mode and the frame it was
 * made in. Add appends an entry, RunDue runs the due ones in order, and the cancelling methods go
 * through Kill, which only marks an entry dead. Compact erases dead entries later, outside
 * RunDue's loop, so entry pointers hold while calls add or cancel others.
 */
#include "engine/DelayedCalls.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Component.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-9;
}

DelayedCalls::DelayedCalls(const Clock& clock) : clock_(clock) {}

DelayedCall DelayedCalls::Add(double delay, std::function<void()> fn, TimeMode mode,
                              Ref<Object> owner, Component* host, std::string method) {
  auto e = std::make_unique<Entry>();
  e->id = ++lastId_;
  e->mode = mode;
  // A negative delay counts as 0, and the recorded frame makes even that wait: added in frame 12,
  // it can run in frame 13 at the earliest.
  e->due = clock_.Elapsed(mode) + std::max(0.0, delay);
  e->frame = clock_.FrameCount();
  e->fn = std::move(fn);
  // A Ref reads as null once its object is destroyed, so hasOwner is what tells a lost owner from
  // none at all; an owner already null here counts as none.
  e->hasOwner = static_cast<bool>(owner);
  e->owner = owner;
  e->host = host;
  e->method = std::move(method);
  if (host) ++host->invokeCount_;
  DelayedCall handle{e->id};
  entries_.push_back(std::move(e));
  return handle;
}

bool DelayedCalls::Alive(const Entry& e) const {
  return !e.dead && (!e.hasOwner || e.owner.Get() != nullptr);
}

void DelayedCalls::Kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  if (e.host) {
    --e.host->invokeCount_;
    e.host = nullptr;
  }
}

bool DelayedCalls::Cancel(DelayedCall call) {
  for (auto& e : entries_) {
    if (e->id == call.id) {
      // The result tells whether the call was still to come; one that is running or has run gives
      // false.
      bool was = Alive(*e);
      Kill(*e);
      return was;
    }
  }
  return false;
}

void DelayedCalls::CancelHost(Component* host, std::string_view method) {
  if (!host || host->invokeCount_ == 0) return;
  for (auto& e : entries_) {
    if (e->host == host && (method.empty() || e->method == method)) Kill(*e);
  }
}

bool DelayedCalls::IsPending(DelayedCall call) const {
  for (const auto& e : entries_) {
    if (e->id == call.id) return Alive(*e);
  }
  return false;
}

bool DelayedCalls::IsHostInvoking(const Component* host, std::string_view method) const {
  for (const auto& e : entries_) {
    if (e->host == host && Alive(*e) && (method.empty() || e->method == method)) return true;
  }
  return false;
}

size_t DelayedCalls::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [this](const auto& e) { return Alive(*e); }));
}

void DelayedCalls::RunDue() {
  const int64_t frame = clock_.FrameCount();
  due_.clear();
  for (auto& owned : entries_) {
    Entry& e = *owned;
    if (e.dead) continue;
    if (e.hasOwner && !e.owner.Get()) {
      Kill(e);  // its owner is gone: the call is dropped
      continue;
    }
    if (e.frame < frame && clock_.Elapsed(e.mode) + kTimeSlack >= e.due) due_.push_back(&e);
  }
  std::stable_sort(due_.begin(), due_.end(),
                   [](const Entry* a, const Entry* b) { return a->due < b->due; });
  ++iterating_;
  std::vector<Entry*> batch;
  batch.swap(due_);
  for (Entry* e : batch) {
    if (!Alive(*e)) continue;  // cancelled by an earlier call of this step
    // Taken out and killed before it runs: while it runs it is no longer pending, and it may add
    // itself again under the same name.
    auto fn = std::move(e->fn);
    Kill(*e);
    try {
      if (fn) fn();
    } catch (const std::exception& ex) {
      base::Log::Exception(std::string("Delayed call: ") + ex.what());
    } catch (...) {
      base::Log::Exception("Delayed call: unknown exception");
    }
  }
  batch.clear();
  if (due_.empty()) due_.swap(batch);  // keep the buffer
  --iterating_;
  Compact();
}

void DelayedCalls::DropOwnerless() {
  for (auto& e : entries_) {
    if (!e->hasOwner && !e->host) Kill(*e);
  }
  Compact();
}

void DelayedCalls::Clear() {
  for (auto& e : entries_) Kill(*e);
  Compact();
}

void DelayedCalls::Compact() {
  if (iterating_ > 0) return;
  std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
