/*
 * Drives a component's lifecycle and its calls by name. SetEnabled and other state changes end in
 * RefreshState, which compares what the flags now allow with the last announced state and sends
 * Awake, OnEnable or OnDisable to close the gap. Coroutines and delayed calls live in the engine's
 * schedulers with the component as host, so they start only while CanRun holds and are cancelled
 * when it stops.
 */
#include "engine/Component.h"

#include "base/Log.h"
#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

// Node, lifecycle flags, list indices and registered methods keep their defaults, so a copy starts
// unattached and unwoken.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), kinds_(other.kinds_), registry_(other.registry_) {}

Component::~Component() {
  // The engine is reached through the node, so node_ must still be valid here for the engine to
  // drop its pointers to this component.
  if (Engine* e = GetEngine()) {
    e->RemoveUpdatable(this);
    e->Unregister(this);
    e->coroutines_.StopAll(this);
    e->delayed_.CancelHost(this);
  }
}

Engine* Component::GetEngine() const { return node_ ? node_->engine_ : nullptr; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (node_) node_->TouchShape();
  RefreshState();
}

bool Component::CanRun() const {
  return node_ && enabled_ && !destroying_ && node_->activeInHierarchy_ && !node_->IsDestroying();
}

void Component::RefreshState() {
  if (!node_) return;
  Engine* e = node_->engine_;
  // While a scene or a copy is being built, new components wait; woken ones go on as usual.
  if (e->WakeSuspended() && !awoken_) return;
  // Awake, OnEnable and OnDisable may destroy this component, so self is tested after them before
  // any member is touched again.
  Ref<Component> self(this);
  if (!awoken_ && !destroying_ && node_->activeInHierarchy_ && !node_->IsDestroying()) {
    awoken_ = true;
    e->Guard(this, "Awake", [this] { Awake(); });
    if (!self) return;
  }
  // Read after Awake, which may have disabled the component or deactivated its node.
  const bool want = awoken_ && CanRun();
  if (want != activeAndEnabled_) {
    // Set before the callbacks run, so a nested RefreshState from inside them sees the new state
    // and does not announce it twice.
    activeAndEnabled_ = want;
    if (registry_ != EngineRegistry::None) {
      if (want) {
        e->Register(this);
      } else {
        e->Unregister(this);
      }
    }
    if (want) {
      // A component that has already started rejoins the updates directly; otherwise it waits in
      // the start queue, so Start comes before its first Update.
      if (started_) {
        e->AddUpdatable(this);
      } else {
        e->QueueStart(this);
      }
      e->Guard(this, "OnEnable", [this] { OnEnable(); });
    } else {
      e->RemoveUpdatable(this);
      e->Guard(this, "OnDisable", [this] { OnDisable(); });
    }
    if (!self) return;
  }
  // If OnDisable enabled the component again, the nested call has already made it active, and its
  // coroutines and delayed calls must survive.
  if (!activeAndEnabled_ && !CanRun()) {
    e->coroutines_.StopAll(this);
    e->delayed_.CancelHost(this);
  }
}

Coroutine Component::StartCoroutine(Task task) {
  if (!CanRun()) {
    base::Log::Warning(std::string(TypeName()) +
                       ": coroutine not started, the component is disabled or inactive");
    return {};
  }
  return GetEngine()->coroutines_.Start(std::move(task), this);
}

void Component::StopCoroutine(Coroutine c) {
  if (Engine* e = GetEngine()) e->coroutines_.Stop(c);
}

void Component::StopAllCoroutines() {
  if (Engine* e = GetEngine()) e->coroutines_.StopAll(this);
}

DelayedCall Component::Invoke(double delay, std::function<void()> fn, TimeMode mode) {
  if (!CanRun()) {
    base::Log::Warning(std::string(TypeName()) +
                       ": delayed call not made, the component is disabled or inactive");
    return {};
  }
  return GetEngine()->delayed_.Add(delay, std::move(fn), mode, {}, this);
}

DelayedCall Component::Invoke(std::string_view method, double delay, TimeMode mode) {
  if (!CanRun()) {
    base::Log::Warning(std::string(TypeName()) + ": Invoke(\"" + std::string(method) +
                       "\") not made, the component is disabled or inactive");
    return {};
  }
  // The view may not outlive the delay, so the call keeps its own string; the method is looked up
  // when the call fires.
  std::string name(method);
  return GetEngine()->delayed_.Add(
      delay, [this, name] { CallMethod(name); }, mode, {}, this, name);
}

void Component::CancelInvoke() {
  if (Engine* e = GetEngine()) e->delayed_.CancelHost(this);
}

void Component::CancelInvoke(std::string_view method) {
  if (Engine* e = GetEngine()) e->delayed_.CancelHost(this, method);
}

bool Component::IsInvoking(std::string_view method) const {
  Engine* e = GetEngine();
  return e && e->delayed_.IsHostInvoking(this, method);
}

void Component::RegisterMethod(std::string name, std::function<void()> fn) {
  for (auto& [n, f] : methods_) {
    if (n == name) {
      f = std::move(fn);
      return;
    }
  }
  methods_.emplace_back(std::move(name), std::move(fn));
}

bool Component::HasMethod(std::string_view name) const {
  for (const auto& [n, f] : methods_) {
    // A name registered with an empty function counts as not offered, which matches CallMethod.
    if (n == name) return static_cast<bool>(f);
  }
  return false;
}

bool Component::CallMethod(std::string_view name) {
  for (const auto& [n, f] : methods_) {
    if (n != name) continue;
    if (!f) return false;
    auto fn = f;  // the method may re-register itself
    std::string what(n);
    Engine* e = GetEngine();
    if (e) {
      e->Guard(this, what.c_str(), fn);
    } else {
      fn();
    }
    return true;
  }
  return false;
}

bool SendMessage(Node* node, std::string_view method) {
  if (!node) return false;
  // Methods may add or destroy components, so the targets are fixed first and each is checked
  // again before its call.
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < node->ComponentCount(); ++i) targets.emplace_back(node->GetComponentAt(i));
  bool any = false;
  for (auto& r : targets) {
    if (Component* c = r.Get(); c && c->HasMethod(method)) any = c->CallMethod(method) || any;
  }
  return any;
}

}  // namespace engine
