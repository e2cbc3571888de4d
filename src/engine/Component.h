#pragma once
// Component: behaviour attached to a node.
//
// Lifecycle (see Engine.cpp for where each step sits in the frame):
// * Awake: once, when the node is first active in the hierarchy (even when the component is
//   disabled). A template copied while inactive does not wake. Awake and OnEnable run per
//   component, in component order, parents before children.
// * OnEnable / OnDisable: synchronously inside SetActive / SetEnabled / SetParent / Destroy,
//   each time the component becomes (or stops being) enabled on an active node.
// * Start: once, in the start step of the next frame (before its first Update).
// * Update / LateUpdate: every frame while enabled on an active node, once started.
// * OnDestroy: when it goes away, for components that woke.
// * OnApplicationPause(bool) / OnApplicationFocus(bool) / OnApplicationQuit(): app events,
//   delivered to every component that is enabled on an active node.
// Coroutines and delayed calls of a component stop when it is disabled, its node is deactivated
// or it is destroyed. An exception thrown from any of these is logged and goes no further.
//
// Declare concrete components with ENGINE_COMPONENT(ClassName) at the top of the class: it gives
// the type name for log lines and the Clone hook that copying a template needs (a component is
// copied with its copy constructor; lifecycle state is never copied).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Coroutine.h"
#include "engine/DelayedCalls.h"
#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class Engine;
class Node;

// Maps the nodes and components of a template to those of its copy while Instantiate runs;
// a component's RemapRefs uses it to point its references into its own copy.
class CloneMap {
 public:
  Object* Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
  }
  // Points `ref` at the copy of its target when the target was part of the template.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* original = ref.Get()) {
      if (Object* copy = Find(original)) ref = Ref<T>(static_cast<T*>(copy));
    }
  }
  void Add(const Object* original, Object* copy) { map_[original] = copy; }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  // ---- kinds ----
  // The engine's own kinds that per-frame paths look for: a bit test answers them (and
  // GetComponent<T> of such a kind) without a cast. A subclass carries its base's bits.
  enum class EngineKind : uint32_t {
    RectTransform = 1u << 0,
    Canvas = 1u << 1,
    CanvasGroup = 1u << 2,
    Graphic = 1u << 3,
    LayoutElement = 1u << 4,
    LayoutGroup = 1u << 5,
    ContentSizeFitter = 1u << 6,
    RectMask2D = 1u << 7,
    Animator = 1u << 8,
    Selectable = 1u << 9,
    Camera = 1u << 10,
  };
  // The lists the engine keeps of its components that are enabled on active nodes, updated as
  // they come, go, enable and disable, so that no frame walks the scene to find them.
  enum class EngineRegistry : uint8_t { None, Canvas, Animator, Layout, Camera, Sprite, Particles };
  static constexpr size_t kRegistryCount = 7;

  Component() = default;
  Component(const Component& other);  // copies the enabled flag and the kind only
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Node* GetNode() const { return node_; }
  Engine* GetEngine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  uint32_t Kinds() const { return kinds_; }
  bool IsKind(EngineKind kind) const { return (kinds_ & static_cast<uint32_t>(kind)) != 0; }

  // Lookups on the node (defined in Node.h).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // ---- coroutines ----
  // Runs `task` to its first suspension at once. Refused (with a warning) when the component is
  // disabled, its node inactive or it is being destroyed.
  Coroutine StartCoroutine(Task task);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  // ---- delayed calls owned by this component ----
  DelayedCall Invoke(double delay, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
  // Calls the registered method `method` after `delay` (nothing when it is unknown then).
  DelayedCall Invoke(std::string_view method, double delay, TimeMode mode = TimeMode::Scaled);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method = {}) const;

  // ---- invoke by name ----
  // Methods a component offers to be called by name (listener bindings, SendMessage, Invoke).
  // Registered methods belong to this object; a copy registers its own (in Awake, typically).
  void RegisterMethod(std::string name, std::function<void()> fn);
  bool HasMethod(std::string_view name) const;
  // Runs the method; false (and nothing happens) when no method has that name.
  bool CallMethod(std::string_view name);

  // ---- layout ----
  // What the layout pass looks for on every node each frame, answered without a cast.
  enum class LayoutRole : uint8_t { None, Group, Fitter };
  virtual LayoutRole GetLayoutRole() const { return LayoutRole::None; }

  // ---- copying ----
  // A copy of this component for a copied node, or nullptr when it cannot be copied.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // After a subtree is copied: re-point references into the copy.
  virtual void RemapRefs(const CloneMap& map) { (void)map; }

  // Which of Update and LateUpdate the component's class defines: the frame calls only those
  // (most components define neither). ENGINE_COMPONENT answers for its class; a class without it
  // is called for both.
  static constexpr uint8_t kFrameUpdate = 1, kFrameLateUpdate = 2;
  virtual uint8_t FrameCalls() const { return kFrameUpdate | kFrameLateUpdate; }
  // From the types of &C::Update and &C::LateUpdate (taken in C, which may hide them): each names
  // Component's own unless C or a class between them defines one.
  template <class UpdateType, class LateUpdateType>
  static constexpr uint8_t FrameCallsOf() {
    return (std::is_same_v<UpdateType, void (Component::*)()> ? 0 : kFrameUpdate) |
           (std::is_same_v<LateUpdateType, void (Component::*)()> ? 0 : kFrameLateUpdate);
  }

  // ---- messages from the engine ----
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}
  // The node (or one of its ancestors) got a new parent.
  virtual void OnTransformParentChanged() {}
  // A child was added to, removed from or reordered under the node.
  virtual void OnTransformChildrenChanged() {}

 protected:
  explicit Component(EngineKind kind, EngineRegistry registry = EngineRegistry::None)
      : kinds_(static_cast<uint32_t>(kind)), registry_(registry) {}

 private:
  friend class Engine;
  friend class Node;
  friend class CoroutineScheduler;
  friend class DelayedCalls;

  // Brings the lifecycle in line with the flags (Awake, OnEnable, OnDisable as needed).
  void RefreshState();
  bool CanRun() const;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool activeAndEnabled_ = false;
  bool started_ = false;
  int updateIndex_ = -1;
  uint8_t frameCalls_ = 0;  // FrameCalls(), read when the component joins the frame's updates
  uint32_t kinds_ = 0;
  EngineRegistry registry_ = EngineRegistry::None;
  int registryIndex_ = -1;
  int coroutineCount_ = 0;
  int invokeCount_ = 0;
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

// Calls the method `method` on every component of `node` that registered it; false when none
// did. Unknown names do nothing.
bool SendMessage(Node* node, std::string_view method);

}  // namespace engine

#define ENGINE_COMPONENT(Class)                                       \
 public:                                                              \
  static constexpr const char* StaticTypeName() { return #Class; }    \
  const char* TypeName() const override { return #Class; }            \
  uint8_t FrameCalls() const override {                               \
    return FrameCallsOf<decltype(&Class::Update), decltype(&Class::LateUpdate)>(); \
  }                                                                   \
  std::unique_ptr<::engine::Component> Clone() const override {       \
    return std::make_unique<Class>(*this);                            \
  }

// Declares one of the engine's kinds (after ENGINE_COMPONENT, in a class without a constructor
// of its own): GetComponent<Class> tests the kind's bit, and components of a registry are listed
// by the engine while enabled on active nodes.
#define ENGINE_KIND(Class, KindBit, RegistryKind)                                        \
 public:                                                                                  \
  using KindClass = Class;                                                                \
  static constexpr uint32_t kKindBit = static_cast<uint32_t>(::engine::Component::EngineKind::KindBit); \
  Class() : ::engine::Component(::engine::Component::EngineKind::KindBit,                 \
                                ::engine::Component::EngineRegistry::RegistryKind) {}

namespace engine {
// T is one of the engine's kinds itself (not a subclass of one).
template <class T>
concept OwnComponentKind = requires { typename T::KindClass; } && std::is_same_v<typename T::KindClass, T>;

// `c` as a T, or nullptr: a bit test for the engine's kinds, a cast for the rest.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (OwnComponentKind<T>) {
    return (c->Kinds() & T::kKindBit) != 0 ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
}  // namespace engine

// For components that cannot be copied (they hold something unique).
#define ENGINE_COMPONENT_NO_COPY(Class)                               \
 public:                                                              \
  static constexpr const char* StaticTypeName() { return #Class; }    \
  const char* TypeName() const override { return #Class; }            \
  uint8_t FrameCalls() const override {                               \
    return FrameCallsOf<decltype(&Class::Update), decltype(&Class::LateUpdate)>(); \
  }
