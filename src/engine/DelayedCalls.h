#pragma once
// Delayed calls: a function run once after a delay in scaled or real time.
//
// * Engine::Invoke: the global host. The call outlives its creator and can be cancelled by its
//   handle. Given an owner, it is dropped (never run) once that owner is destroyed. A restart
//   (the keep-alive root destroyed, then a scene load) drops the ownerless ones too.
// * Component::Invoke: owned by the component; cancelled when the component is disabled, its
//   node deactivated or it is destroyed.
// A call is run in the delayed-call step of the first frame after the one it was made in whose
// time has reached its due time; calls due in the same step run in due order, then in the order
// they were made.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Component;

// Handle of a delayed call; 0 is "none".
struct DelayedCall {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const DelayedCall&) const = default;
};

class DelayedCalls {
 public:
  explicit DelayedCalls(const Clock& clock);

  DelayedCall Add(double delay, std::function<void()> fn, TimeMode mode, Ref<Object> owner,
                  Component* host = nullptr, std::string method = {});
  bool Cancel(DelayedCall call);
  // Cancels `host`'s calls; with a method name, only the calls by that name.
  void CancelHost(Component* host, std::string_view method = {});
  bool IsPending(DelayedCall call) const;
  bool IsHostInvoking(const Component* host, std::string_view method = {}) const;
  size_t Count() const;

  // The frame step.
  void RunDue();
  // Restart: drops every call that has neither an owner nor a host component.
  void DropOwnerless();
  void Clear();

 private:
  struct Entry {
    uint64_t id = 0;
    double due = 0.0;
    TimeMode mode = TimeMode::Scaled;
    int64_t frame = 0;
    std::function<void()> fn;
    Ref<Object> owner;
    bool hasOwner = false;
    Component* host = nullptr;
    std::string method;
    bool dead = false;
  };
  bool Alive(const Entry& e) const;
  void Kill(Entry& e);
  void Compact();

  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<Entry*> due_;
  uint64_t lastId_ = 0;
  int iterating_ = 0;
};

}  // namespace engine
