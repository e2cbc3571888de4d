/*
 * Runs the game frame by frame and owns what lives in it: the active scene, a keep-alive scene
 * that outlasts scene loads, the clock, coroutines, delayed calls and tweens. Creating, copying,
 * activating or destroying nodes leads to Component::RefreshState, where a component brings its
 * own state up to date. While wakeSuspended_ is above zero only the flags change, and the code
 * that holds waking back does the refresh afterwards. Since callbacks can create or destroy nodes
 * and components, lists are walked through copies made of Refs, or by index with null holes.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace engine {
namespace {
// The engine built last; the destructor clears it only when it still points to the one going away,
// so a newer engine stays current.
Engine* g_current = nullptr;
// Destroying runs callbacks that may destroy or create more; the limit keeps such a chain from
// looping without end.
constexpr int kMaxDestroyPasses = 100;

// A list that one call of the lifecycle plumbing borrows and gives back cleared at its end. The
// plumbing runs nested (an OnEnable can move or enable other nodes), so each call takes its own
// from a stack of spares; after the first few frames none of these calls allocates.
template <class T>
class LentList {
 public:
  LentList() {
    auto& spares = Spares();
    if (!spares.empty()) {
      list_ = std::move(spares.back());
      spares.pop_back();
    }
  }
  ~LentList() {
    list_.clear();
    Spares().push_back(std::move(list_));
  }
  LentList(const LentList&) = delete;
  LentList& operator=(const LentList&) = delete;
  std::vector<T>& operator*() { return list_; }
  std::vector<T>* operator->() { return &list_; }

 private:
  static std::vector<std::vector<T>>& Spares() {
    thread_local std::vector<std::vector<T>> spares;
    return spares;
  }
  std::vector<T> list_;
};

// Lists a node before its children, as Refs, so entries destroyed by a later callback read as
// null.
void CollectTree(Node* n, std::vector<Ref<Node>>& out) {
  out.emplace_back(n);
  for (size_t i = 0; i < n->ChildCount(); ++i) CollectTree(n->GetChild(i), out);
}

Engine* EngineOf(Object* object) {
  // dynamic_cast of null gives null, so a null object yields no engine and the free Destroy does
  // nothing.
  if (auto* n = dynamic_cast<Node*>(object)) return n->GetEngine();
  if (auto* c = dynamic_cast<Component*>(object)) return c->GetEngine();
  return nullptr;
}
}  // namespace

Engine::Engine(Clock::RealTimeSource realTime)
    : clock_(std::move(realTime)), coroutines_(clock_), delayed_(clock_), tweens_(clock_) {
  activeScene_ = std::make_unique<Scene>(this, -1, false);
  keepAlive_ = std::make_unique<Scene>(this, -1, true);
  g_current = this;
}

Engine::~Engine() {
  // Shutdown comes first, so that OnDestroy callbacks run before Current() is cleared.
  Shutdown();
  if (g_current == this) g_current = nullptr;
}

Engine* Engine::Current() { return g_current; }

// =============================================================================================
// THE FRAME. This function is the one definition of the frame order; everything else in the
// engine (and every layer above it) relies on it:
//
//   1. app events        pause / resume / focus / quit queued since the last frame
//   2. clock advance     deltas, time scale, frame count
//   3. PreUpdate hooks   web client completions, input
//   4. Start             components enabled since the last start step
//   5. Update
//   6. coroutines        resumes of waits that are due (seconds, real seconds, next frame, until)
//   7. delayed calls     Invoke calls that are due
//   8. tweens
//   9. Animators hooks   animators and their events
//  10. LateUpdate
//  11. Layout hooks
//  12. Render hooks
//  13. end of frame      coroutines waiting for the end of the frame
//  14. deferred destroys Destroy() requests of this frame
//  15. scene load        a LoadScene() request of this frame
// =============================================================================================
void Engine::Frame() {
  if (shutDown_) return;
  DeliverAppEvents();                       // 1
  clock_.Advance();                         // 2
  Hooks(FramePhase::PreUpdate).Invoke();    // 3
  RunStarts();                              // 4
  RunUpdates(false);                        // 5
  coroutines_.ResumeFrame();                // 6
  delayed_.RunDue();                        // 7
  tweens_.Update();                         // 8
  Hooks(FramePhase::Animators).Invoke();    // 9
  RunUpdates(true);                         // 10
  Hooks(FramePhase::Layout).Invoke();       // 11
  Hooks(FramePhase::Render).Invoke();       // 12
  coroutines_.ResumeEndOfFrame();           // 13
  FlushDestroys();                          // 14
  if (pendingScene_) {                      // 15
    int index = *pendingScene_;
    // Emptied before the load, so that a LoadScene made by a callback during it stays pending for
    // the next frame's step 15.
    pendingScene_.reset();
    LoadSceneNow(index);
  }
}

// ---- lifecycle plumbing -----------------------------------------------------------------------

void Engine::AddUpdatable(Component* c) {
  // updateIndex_ is the component's place in updatables_, negative when it is not listed; it rules
  // out duplicates and lets RemoveUpdatable work without a search.
  if (c->updateIndex_ >= 0) return;
  c->frameCalls_ = c->FrameCalls();
  if (c->frameCalls_ == 0) return;  // nothing to call each frame
  c->updateIndex_ = static_cast<int>(updatables_.size());
  updatables_.push_back(c);
}

void Engine::RemoveUpdatable(Component* c) {
  if (c->updateIndex_ < 0) return;
  // A null is left instead of erasing, so the indexes of the others and of a running RunUpdates
  // stay good.
  updatables_[static_cast<size_t>(c->updateIndex_)] = nullptr;
  c->updateIndex_ = -1;
  ++updatableHoles_;
}

void Engine::CompactUpdatables() {
  if (updating_ > 0 || updatableHoles_ == 0) return;
  // Closes the holes in order: [A, null, C] becomes [A, C] and C's index goes from 2 to 1.
  size_t w = 0;
  for (Component* c : updatables_) {
    if (!c) continue;
    c->updateIndex_ = static_cast<int>(w);
    updatables_[w++] = c;
  }
  updatables_.resize(w);
  updatableHoles_ = 0;
}

void Engine::Register(Component* c) {
  if (c->registryIndex_ >= 0 || c->registry_ == Component::EngineRegistry::None) return;
  RegistryList& list = registries_[static_cast<size_t>(c->registry_)];
  c->registryIndex_ = static_cast<int>(list.items.size());
  list.items.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (c->registryIndex_ < 0) return;
  RegistryList& list = registries_[static_cast<size_t>(c->registry_)];
  list.items[static_cast<size_t>(c->registryIndex_)] = nullptr;
  c->registryIndex_ = -1;
  ++list.holes;
  CompactRegistry(list);
}

// With 16 slots, 3 holes are left alone (12 < 16) and the fourth closes them all; nothing moves
// while the list is being walked.
void Engine::CompactRegistry(RegistryList& list) {
  // Holes are closed once they are a good part of the list, keeping the order.
  if (list.walking > 0 || list.holes == 0 || list.holes * 4 < list.items.size()) return;
  size_t w = 0;
  for (Component* c : list.items) {
    if (!c) continue;
    c->registryIndex_ = static_cast<int>(w);
    list.items[w++] = c;
  }
  list.items.resize(w);
  list.holes = 0;
}

void Engine::QueueStart(Component* c) { startQueue_.emplace_back(c); }

void Engine::RunStarts() {
  // The size is read anew, so a component queued by another's Start is started in this same step.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    // A component that is disabled by its turn is passed over and leaves with the cleared queue,
    // so it must be queued again to start.
    if (!c || c->started_ || !c->activeAndEnabled_) continue;
    c->started_ = true;
    Guard(c, "Start", [c] { c->Start(); });
    // Start may have destroyed or disabled the component, hence the second look. Added here, it is
    // already reached by the Update step that follows in this frame.
    c = startQueue_[i].Get();
    if (c && c->activeAndEnabled_) AddUpdatable(c);
  }
  startQueue_.clear();
}

void Engine::RunUpdates(bool late) {
  ++updating_;
  // The count is fixed: a component added during the walk waits for the next one, which after
  // Update is this frame's LateUpdate. Removed ones read as null, as no compaction runs while
  // updating_ is above zero.
  const size_t n = updatables_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updatables_[i];
    if (!c) continue;
    if (late) {
      if (c->frameCalls_ & Component::kFrameLateUpdate) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    } else {
      if (c->frameCalls_ & Component::kFrameUpdate) Guard(c, "Update", [c] { c->Update(); });
    }
  }
  --updating_;
  CompactUpdatables();
}


void Engine::RefreshHierarchy(Node* node) {
  LentList<Ref<Node>> changed;
  // Flags first for the whole subtree, then the callbacks, so that an Awake or OnEnable sees
  // the final state of the tree.
  LentList<Node*> stack;
  stack->push_back(node);
  while (!stack->empty()) {
    Node* n = stack->back();
    stack->pop_back();
    bool active = n->activeSelf_ && (!n->parent_ || n->parent_->activeInHierarchy_);
    // No change here means none below, since the children depend on this flag: switching off a
    // parent does not descend into a child that was already off.
    if (active == n->activeInHierarchy_) continue;
    n->activeInHierarchy_ = active;
    changed->emplace_back(n);
    // Pushed last to first, so that children are popped, and later called back, in their own
    // order.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack->push_back(it->get());
  }
  if (!WakeSuspended() && !changed->empty()) RefreshComponents(*changed);
}

void Engine::RefreshComponents(const std::vector<Ref<Node>>& nodes) {
  LentList<Ref<Component>> components;
  for (const auto& r : nodes) {
    Node* n = r.Get();
    if (!n) continue;
    components->clear();
    // Copied as Refs first, because a callback may add or destroy components of this node while
    // they are visited.
    for (const auto& c : n->components_) components->emplace_back(c.get());
    for (const auto& rc : *components) {
      if (Component* c = rc.Get()) c->RefreshState();
    }
  }
}

void Engine::WakeTree(Node* root) {
  LentList<Ref<Node>> nodes;
  // The whole subtree is refreshed, not just changed nodes, as the flags were already set while
  // waking was held back.
  CollectTree(root, *nodes);
  RefreshComponents(*nodes);
}

void Engine::NotifyParentChanged(Node* node) {
  if (WakeSuspended()) return;
  LentList<Ref<Node>> nodes;
  CollectTree(node, *nodes);
  LentList<Ref<Component>> components;
  for (const auto& r : *nodes) {
    Node* n = r.Get();
    if (!n) continue;
    components->clear();
    for (const auto& c : n->components_) components->emplace_back(c.get());
    for (const auto& rc : *components) {
      Component* c = rc.Get();
      // A component that has not woken needs no notice: its Awake comes later and finds the new
      // parent.
      if (c && c->awoken_ && !c->dying_)
        Guard(c, "OnTransformParentChanged", [c] { c->OnTransformParentChanged(); });
    }
  }
}

void Engine::NotifyChildrenChanged(Node* node) {
  if (WakeSuspended() || node->dying_) return;
  LentList<Ref<Component>> components;
  for (const auto& c : node->components_) components->emplace_back(c.get());
  for (const auto& rc : *components) {
    Component* c = rc.Get();
    if (c && c->awoken_ && !c->dying_)
      Guard(c, "OnTransformChildrenChanged", [c] { c->OnTransformChildrenChanged(); });
  }
}

// ---- nodes ----------------------------------------------------------------------------------

Node* Engine::CreateNode(std::string name, Node* parent) {
  // A parent of another engine is refused: the node becomes a root of the active scene instead of
  // hanging in a tree this engine does not run.
  if (parent && parent->engine_ != this) {
    base::Log::Error("CreateNode: the parent of " + name + " belongs to another engine");
    parent = nullptr;
  }
  Scene* scene = parent ? parent->scene_ : activeScene_.get();
  std::unique_ptr<Node> owned(new Node(this, scene, std::move(name)));
  Node* node = owned.get();
  if (parent) {
    node->parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    scene->roots_.push_back(std::move(owned));
  }
  node->TouchShape();
  RefreshHierarchy(node);
  if (parent) NotifyChildrenChanged(parent);
  return node;
}

Node* Engine::CopyTree(const Node& original, Node* parent, CloneMap& map,
                       std::vector<Component*>& copies) {
  Node* n = CreateNode(original.name, parent);
  n->layer = original.layer;
  n->localPosition = original.localPosition;
  n->localEulerAngles = original.localEulerAngles;
  n->localScale = original.localScale;
  // Set after creation, so the flags are worked out again; a copy of a switched-off node ends
  // switched off.
  n->activeSelf_ = original.activeSelf_;
  RefreshHierarchy(n);
  // Each copied node and component is entered with its original, so that RemapRefs can later find
  // the copy that stands for it.
  map.Add(&original, n);
  for (const auto& c : original.components_) {
    std::unique_ptr<Component> clone = c->Clone();
    if (!clone) {
      base::Log::Error(std::string(c->TypeName()) + " has no copy hook; the copy of " +
                       original.GetPath() + " goes without it");
      continue;
    }
    Component* raw = clone.get();
    map.Add(c.get(), raw);
    n->Attach(std::move(clone));
    copies.push_back(raw);
  }
  std::vector<const Node*> children;
  for (const auto& c : original.children_) children.push_back(c.get());
  for (const Node* child : children) CopyTree(*child, n, map, copies);
  return n;
}

Node* Engine::Instantiate(const Node& original, Node* parent) {
  // Copying into the template's own subtree: copy beside it first, then move the copy.
  bool intoItself = parent && parent->IsChildOf(&original);
  CloneMap map;
  std::vector<Component*> copies;
  // Waking is held back until the copies' references are remapped, so no Awake or OnEnable sees
  // one that still points into the template.
  ++wakeSuspended_;
  Node* copy = CopyTree(original, intoItself ? nullptr : parent, map, copies);
  for (Component* c : copies) Guard(c, "RemapRefs", [&] { c->RemapRefs(map); });
  if (intoItself) copy->SetParent(parent, false);
  --wakeSuspended_;
  // Inside a scene builder or another span that holds waking back, this leaves the waking to the
  // outer one.
  if (!WakeSuspended()) {
    if (parent) NotifyChildrenChanged(parent);
    WakeTree(copy);
  }
  return copy;
}

void Engine::Destroy(Object* object) {
  if (!object || object->destroying_ || object->dying_) return;
  // The flag makes repeated requests for the same object queue it once.
  object->destroying_ = true;
  destroyQueue_.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
  if (!object || object->dying_) return;
  // A destruction under way is walking nodes and components, so another one asked for by its
  // callbacks waits until the outermost has ended.
  if (destroying_ > 0) {
    object->destroying_ = true;
    immediateQueue_.emplace_back(object);
    return;
  }
  DestroyNow(object);
}

void Engine::DestroyNow(Object* object) {
  ++destroying_;
  if (auto* node = dynamic_cast<Node*>(object)) {
    DestroyNodeNow(node);
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    DestroyComponentNow(component);
  }
  --destroying_;
  // The queue is drained only at depth zero; it is taken over whole, so requests made meanwhile
  // land in a fresh one.
  while (destroying_ == 0 && !immediateQueue_.empty()) {
    auto queue = std::move(immediateQueue_);
    immediateQueue_.clear();
    for (auto& r : queue) {
      if (Object* o = r.Get()) DestroyNow(o);
    }
  }
}

void Engine::DestroyNodeNow(Node* node) {
  if (node->dying_) return;
  std::vector<Ref<Node>> nodes;
  CollectTree(node, nodes);
  // The whole subtree is marked before any callback runs, so a callback that tries to destroy part
  // of it again changes nothing.
  for (auto& r : nodes) {
    Node* n = r.Get();
    n->dying_ = n->destroying_ = true;
    for (auto& c : n->components_) c->dying_ = c->destroying_ = true;
  }
  const bool keepAliveRoot = node->scene_ == keepAlive_.get() && !node->parent_;
  // OnDisable of everything that was enabled, then OnDestroy of everything that woke.
  RefreshComponents(nodes);
  for (auto& r : nodes) {
    Node* n = r.Get();
    if (!n) continue;
    std::vector<Ref<Component>> components;
    for (const auto& c : n->components_) components.emplace_back(c.get());
    for (auto& rc : components) {
      Component* c = rc.Get();
      if (!c) continue;
      if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      // Done after OnDestroy, so that coroutines and calls it started for this component are ended
      // as well.
      if ((c = rc.Get())) {
        coroutines_.StopAll(c);
        delayed_.CancelHost(c);
        RemoveUpdatable(c);
      }
    }
  }
  Node* parent = node->parent_;
  if (parent) parent->TouchShape();
  auto& siblings = node->Siblings();
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [node](const auto& p) { return p.get() == node; });
  if (it != siblings.end()) {
    // Taken out of the sibling list before it is freed, so that destructors do not run while the
    // list is being changed.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
  }
  if (parent) NotifyChildrenChanged(parent);
  if (keepAliveRoot) keepAliveLost_ = true;
}

void Engine::DestroyComponentNow(Component* component) {
  if (component->dying_) return;
  component->dying_ = component->destroying_ = true;
  // A callback may end with the component gone, so self is asked before the component is touched
  // again.
  Ref<Component> self(component);
  component->RefreshState();
  if (!self) return;
  if (component->awoken_) Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
  if (!self) return;
  coroutines_.StopAll(component);
  delayed_.CancelHost(component);
  RemoveUpdatable(component);
  Node* n = component->node_;
  n->TouchShape();
  auto it = std::find_if(n->components_.begin(), n->components_.end(),
                         [component](const auto& p) { return p.get() == component; });
  if (it != n->components_.end()) {
    std::unique_ptr<Component> owned = std::move(*it);
    n->components_.erase(it);
  }
}

void Engine::FlushDestroys() {
  for (int pass = 0; pass < kMaxDestroyPasses && !destroyQueue_.empty(); ++pass) {
    // Taking the queue leaves an empty one for requests made by OnDestroy; those run in the next
    // pass of this same flush. After 100 passes the rest waits for the next flush.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue) {
      if (Object* o = r.Get()) DestroyNow(o);
    }
  }
}

void Engine::DontDestroyOnLoad(Node* node) {
  if (!node || node->engine_ != this) return;
  if (node->parent_) {
    base::Log::Warning("DontDestroyOnLoad: " + node->GetPath() +
                       " is not a root; it is detached first");
    node->SetParent(nullptr, true);
  }
  if (node->scene_ == keepAlive_.get()) return;
  auto& roots = node->scene_->roots_;
  auto it = std::find_if(roots.begin(), roots.end(), [node](const auto& p) { return p.get() == node; });
  if (it == roots.end()) return;
  // Ownership passes from one root list to the other, so the node keeps its address and pointers
  // to it hold.
  std::unique_ptr<Node> owned = std::move(*it);
  roots.erase(it);
  keepAlive_->roots_.push_back(std::move(owned));
  node->SetSceneRecursive(keepAlive_.get());
}

Node* Engine::FindByPath(std::string_view path) const {
  if (Node* n = activeScene_->FindByPath(path)) return n;
  return keepAlive_->FindByPath(path);
}

void Engine::ForEachNode(const std::function<void(Node*)>& fn) const {
  for (Scene* scene : {activeScene_.get(), keepAlive_.get()}) {
    for (Node* n : scene->AllNodes()) fn(n);
  }
}

// ---- scenes ---------------------------------------------------------------------------------

void Engine::RegisterScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

void Engine::LoadScene(int index) {
  if (!builders_.count(index)) {
    base::Log::Error("LoadScene: no scene is registered for index " + std::to_string(index));
    return;
  }
  // A later request in the same frame replaces this one; the load itself comes at the end of the
  // frame, so callers finish in the old scene.
  pendingScene_ = index;
}

void Engine::LoadSceneNow(int index) {
  auto it = builders_.find(index);
  if (it == builders_.end()) {
    base::Log::Error("LoadScene: no scene is registered for index " + std::to_string(index));
    return;
  }
  // A copy, since the builder may register scenes and so replace the stored function while it
  // runs.
  SceneBuilder builder = it->second;
  pendingScene_.reset();
  // 1. The old scene goes (OnDisable, OnDestroy), and every pending destruction with it.
  for (int pass = 0; pass < kMaxDestroyPasses && activeScene_->RootCount() > 0; ++pass) {
    std::vector<Ref<Node>> roots;
    for (const auto& r : activeScene_->roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
      if (Node* n = r.Get()) DestroyImmediate(n);
    }
  }
  FlushDestroys();
  // 2. A restart (the keep-alive root went and nothing survives): nothing scheduled by the old
  //    game may run in the new one.
  if (keepAliveLost_ && keepAlive_->RootCount() == 0) {
    delayed_.DropOwnerless();
    tweens_.DropUnguarded();
  }
  keepAliveLost_ = false;
  // 3. The new scene is built with waking held back, then woken as a whole.
  activeScene_ = std::make_unique<Scene>(this, index, false);
  ++wakeSuspended_;
  try {
    // A builder that throws leaves what it had built so far, which is still woken below.
    builder(*activeScene_);
  } catch (const std::exception& e) {
    base::Log::Exception("Scene " + std::to_string(index) + " builder: " + e.what());
  } catch (...) {
    base::Log::Exception("Scene " + std::to_string(index) + " builder: unknown exception");
  }
  --wakeSuspended_;
  if (WakeSuspended()) return;
  // The keep-alive scene is included because the builder may have moved nodes there that have not
  // woken yet.
  for (Scene* scene : {activeScene_.get(), keepAlive_.get()}) {
    std::vector<Ref<Node>> nodes;
    for (Node* n : scene->AllNodes()) nodes.emplace_back(n);
    RefreshComponents(nodes);
  }
}

// ---- delayed calls, app events, hooks -------------------------------------------------------

DelayedCall Engine::Invoke(double delay, std::function<void()> fn, TimeMode mode,
                           Ref<Object> owner) {
  // No host is passed, so CancelHost does not reach this call when a component is disabled or
  // destroyed.
  return delayed_.Add(delay, std::move(fn), mode, owner);
}

void Engine::PostAppEvent(AppEvent event) { appEvents_.push_back(event); }

void Engine::DeliverAppEvents() {
  if (appEvents_.empty()) return;
  std::vector<AppEvent> events;
  // Swapped out, so an event posted by a handler waits for the next frame.
  events.swap(appEvents_);
  for (AppEvent event : events) {
    std::vector<Ref<Component>> targets;
    ForEachNode([&](Node* n) {
      for (const auto& c : n->components_) {
        if (c->activeAndEnabled_) targets.emplace_back(c.get());
      }
    });
    for (auto& r : targets) {
      Component* c = r.Get();
      if (!c || !c->activeAndEnabled_) continue;
      switch (event) {
        case AppEvent::Pause: Guard(c, "OnApplicationPause", [c] { c->OnApplicationPause(true); }); break;
        case AppEvent::Resume: Guard(c, "OnApplicationPause", [c] { c->OnApplicationPause(false); }); break;
        case AppEvent::FocusLost: Guard(c, "OnApplicationFocus", [c] { c->OnApplicationFocus(false); }); break;
        case AppEvent::FocusGained: Guard(c, "OnApplicationFocus", [c] { c->OnApplicationFocus(true); }); break;
        case AppEvent::Quit: Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); break;
      }
    }
    Guard(nullptr, "app event listener", [&] {
      switch (event) {
        case AppEvent::Pause: onApplicationPause.Invoke(true); break;
        case AppEvent::Resume: onApplicationPause.Invoke(false); break;
        case AppEvent::FocusLost: onApplicationFocus.Invoke(false); break;
        case AppEvent::FocusGained: onApplicationFocus.Invoke(true); break;
        case AppEvent::Quit: onApplicationQuit.Invoke(); break;
      }
    });
    // Set last, so quitting_ is still false while the handlers of the first Quit run.
    if (event == AppEvent::Quit) quitting_ = true;
  }
}

FrameHook Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
  base::ListenerId id = Hooks(phase).Add([this, fn = std::move(fn)] {
    Guard(nullptr, "frame hook", fn);
  });
  // The phase is kept beside the id because RemoveFrameHook needs it to find the right listener
  // list.
  return FrameHook{phase, id};
}

bool Engine::RemoveFrameHook(FrameHook hook) { return Hooks(hook.phase).Remove(hook.id); }

void Engine::Shutdown() {
  if (shutDown_) return;
  // Destroying a root may create others, in either scene, hence the passes.
  for (int pass = 0; pass < kMaxDestroyPasses &&
                     (activeScene_->RootCount() > 0 || keepAlive_->RootCount() > 0);
       ++pass) {
    std::vector<Ref<Node>> roots;
    for (Scene* scene : {activeScene_.get(), keepAlive_.get()}) {
      for (const auto& r : scene->roots_) roots.emplace_back(r.get());
    }
    for (auto& r : roots) {
      if (Node* n = r.Get()) DestroyImmediate(n);
    }
  }
  FlushDestroys();
  // Set only after the callbacks have run; from here on Frame and a second Shutdown return at
  // once. What is scheduled goes last, so calls added by those callbacks are dropped too.
  shutDown_ = true;
  coroutines_.StopEverything();
  delayed_.Clear();
  tweens_.KillAll(false);
  startQueue_.clear();
}

// ---- free forms -----------------------------------------------------------------------------

void Destroy(Object* object) {
  // The object's own engine is used, not Current(), so an object of an older engine still goes to
  // the right one.
  if (Engine* e = EngineOf(object)) e->Destroy(object);
}

void DestroyImmediate(Object* object) {
  if (Engine* e = EngineOf(object)) e->DestroyImmediate(object);
}

void DontDestroyOnLoad(Node* node) {
  if (node) node->GetEngine()->DontDestroyOnLoad(node);
}

Node* Instantiate(const Node& original, Node* parent) {
  return original.GetEngine()->Instantiate(original, parent);
}

}  // namespace engine
