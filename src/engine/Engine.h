#pragma once
// Engine: the world (scenes and their nodes), the clock and the schedulers of one game. Hosts
// (HeadlessHost here, the SDL hosts later) own the real-time source and call Frame(); the frame
// order is defined once, in Engine::Frame (Engine.cpp).
//
// Main thread only; nothing locks. No exception thrown by game code leaves Frame().
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/CoroutineScheduler.h"
#include "engine/DelayedCalls.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TweenLibrary.h"

namespace engine {

// Where later layers plug into the frame (see Engine::Frame for the full order).
enum class FramePhase {
  PreUpdate,  // after the clock advances, before Start (web completions, input)
  Animators,  // after tweens, before LateUpdate
  Layout,     // after LateUpdate
  Render,     // after layout, before the end-of-frame waiters
};

struct FrameHook {
  FramePhase phase = FramePhase::PreUpdate;
  base::ListenerId id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class AppEvent { Pause, Resume, FocusLost, FocusGained, Quit };

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene& scene)>;

  explicit Engine(Clock::RealTimeSource realTime = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine made last (and still alive); what static-style game code reaches.
  static Engine* Current();

  // One frame.
  void Frame();

  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  TweenLibrary& Tweens() { return tweens_; }
  CoroutineScheduler& Coroutines() { return coroutines_; }

  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // ---- nodes ----
  // A new active node: a root of the active scene, or the last child of `parent`.
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // Copies `original` with its descendants and components under `parent` (nullptr: a root of
  // the active scene), keeping its local transform, flags and name. The copy wakes only when it
  // is active in the hierarchy: a template kept inactive gives inactive copies that do not wake.
  // Components without a Clone hook are left out (logged).
  Node* Instantiate(const Node& original, Node* parent = nullptr);
  // Deferred to the end of the frame; a node goes with its children. Safe to call twice.
  void Destroy(Object* object);
  // At once (OnDisable and OnDestroy run inside the call). Inside another destruction, it runs
  // as soon as that one is complete.
  void DestroyImmediate(Object* object);
  // Moves the node (a root; a child is first detached, with a warning) to the keep-alive area,
  // which survives scene loads.
  void DontDestroyOnLoad(Node* node);

  Node* FindByPath(std::string_view path) const;  // active scene first, then keep-alive
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachNode([&](Node* n) {
      if (found || (!includeInactive && !n->activeInHierarchy())) return;
      found = n->GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    // In ForEachNode's order; an inactive node's subtree is inactive too, so it is skipped whole.
    std::vector<T*> out;
    for (const Scene* scene : {activeScene_.get(), keepAlive_.get()}) {
      for (size_t i = 0; i < scene->RootCount(); ++i) scene->GetRoot(i)->template CollectInChildren<T>(out, includeInactive);
    }
    return out;
  }
  // Every node of the active scene, then of the keep-alive area, depth first.
  void ForEachNode(const std::function<void(Node*)>& fn) const;

  // ---- registries ----
  // The components of `registry` that are enabled on active nodes, in the order they became so.
  // One that leaves during the walk is skipped; one that comes during it waits for the next.
  template <class Fn>
  void ForEachRegistered(Component::EngineRegistry registry, Fn&& fn) {
    RegistryList& list = registries_[static_cast<size_t>(registry)];
    ++list.walking;
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
      if (Component* c = list.items[i]) fn(c);
    }
    --list.walking;
    CompactRegistry(list);
  }
  size_t RegisteredCount(Component::EngineRegistry registry) const {
    const RegistryList& list = registries_[static_cast<size_t>(registry)];
    return list.items.size() - list.holes;
  }

  // ---- scenes ----
  void RegisterScene(int index, SceneBuilder builder);
  // Takes effect at the end of the frame (the last request of a frame wins).
  void LoadScene(int index);
  // At once: what hosts use to start. Destroys the active scene's nodes (OnDisable, OnDestroy),
  // finishes pending destruction, builds the new scene and then wakes its nodes.
  void LoadSceneNow(int index);
  Scene& ActiveScene() { return *activeScene_; }
  Scene& KeepAliveScene() { return *keepAlive_; }
  int ActiveSceneIndex() const { return activeScene_->index(); }

  // ---- delayed calls on the global host ----
  DelayedCall Invoke(double delay, std::function<void()> fn, TimeMode mode = TimeMode::Scaled,
                     Ref<Object> owner = {});
  bool CancelInvoke(DelayedCall call) { return delayed_.Cancel(call); }
  bool IsInvokePending(DelayedCall call) const { return delayed_.IsPending(call); }
  size_t PendingInvokeCount() const { return delayed_.Count(); }
  DelayedCalls& Delayed() { return delayed_; }

  // ---- app events ----
  // Queued; delivered at the start of the next frame.
  void PostAppEvent(AppEvent event);
  void Quit() { PostAppEvent(AppEvent::Quit); }
  bool IsQuitting() const { return quitting_; }
  // For listeners that are not components (the platform layer).
  base::Event<bool> onApplicationPause;
  base::Event<bool> onApplicationFocus;
  base::Event<> onApplicationQuit;

  // ---- frame hooks ----
  FrameHook AddFrameHook(FramePhase phase, std::function<void()> fn);
  bool RemoveFrameHook(FrameHook hook);

  // Destroys every node (with OnDisable and OnDestroy) and drops every coroutine, delayed call
  // and tween. The destructor does it too.
  void Shutdown();

 private:
  friend class Node;
  friend class Component;

  bool WakeSuspended() const { return wakeSuspended_ > 0; }
  uint64_t NextShapeStamp() { return ++shapeStamp_; }
  void RefreshHierarchy(Node* node);
  void RefreshComponents(const std::vector<Ref<Node>>& nodes);
  void WakeTree(Node* root);
  void NotifyParentChanged(Node* node);
  void NotifyChildrenChanged(Node* node);
  struct RegistryList {
    std::vector<Component*> items;
    size_t holes = 0;
    int walking = 0;
  };
  void Register(Component* c);
  void Unregister(Component* c);
  static void CompactRegistry(RegistryList& list);
  void AddUpdatable(Component* c);
  void RemoveUpdatable(Component* c);
  void QueueStart(Component* c);
  void RunStarts();
  void RunUpdates(bool late);
  void CompactUpdatables();
  void DeliverAppEvents();
  void FlushDestroys();
  void DestroyNow(Object* object);
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* component);
  Node* CopyTree(const Node& original, Node* parent, CloneMap& map,
                 std::vector<Component*>& copies);
  base::Event<>& Hooks(FramePhase phase) { return hooks_[static_cast<int>(phase)]; }
  template <class Fn>
  void Guard(const Component* c, const char* what, Fn&& fn);

  Clock clock_;
  CoroutineScheduler coroutines_;
  DelayedCalls delayed_;
  TweenLibrary tweens_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> keepAlive_;
  std::map<int, SceneBuilder> builders_;
  std::optional<int> pendingScene_;
  bool keepAliveLost_ = false;
  RegistryList registries_[Component::kRegistryCount];
  std::vector<Component*> updatables_;
  size_t updatableHoles_ = 0;
  int updating_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> immediateQueue_;
  int destroying_ = 0;
  int wakeSuspended_ = 0;
  std::vector<AppEvent> appEvents_;
  bool quitting_ = false;
  base::Event<> hooks_[4];
  int targetFrameRate_ = 60;
  bool shutDown_ = false;
  uint64_t shapeStamp_ = 0;
};

// Free forms for game code: they act on the object's own engine.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Node* node);
Node* Instantiate(const Node& original, Node* parent = nullptr);

}  // namespace engine

#include "base/Log.h"

namespace engine {

template <class Fn>
void Engine::Guard(const Component* c, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    base::Log::Exception(std::string(c ? c->TypeName() : "Engine") + "." + what + ": " + e.what());
  } catch (...) {
    base::Log::Exception(std::string(c ? c->TypeName() : "Engine") + "." + what +
                         ": unknown exception");
  }
}

}  // namespace engine
