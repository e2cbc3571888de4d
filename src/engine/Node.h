#pragma once
// Node: the scene's game object. A name, an active flag, a place in a tree (parent and ordered
// children), a 3D transform (local position, Euler rotation in degrees, scale), a layer, and the
// components attached to it. A node owns its children and its components.
//
// * activeSelf is the node's own flag; activeInHierarchy is true when it and all its ancestors
//   are active. Only nodes active in the hierarchy wake, update and run coroutines.
// * Paths name nodes from a root by child names: "Title/GuestLogin" (Find is relative to this
//   node; Scene::FindByPath and Engine::FindByPath start at a root). The first child of a name
//   wins; inactive nodes are found too.
// * Rotation composes as Z, then X, then Y (about the parent's axes). World Euler angles are
//   the sum of the local ones along the chain, exact for rotations about one axis (the 2D case).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {

class Engine;
class Scene;

class Node final : public Object {
 public:
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  int layer = 0;
  Vector3 localPosition;
  Vector3 localEulerAngles;
  Vector3 localScale = Vector3::One();

  const char* TypeName() const override { return "Node"; }
  Engine* GetEngine() const { return engine_; }
  Scene* GetScene() const { return scene_; }

  // ---- active flags ----
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // ---- tree ----
  Node* GetParent() const { return parent_; }
  // Moves the node under `parent` (nullptr: a root of its scene), as its last child. With
  // `keepWorld` the world position, rotation and scale stay; otherwise the local ones do.
  // Refused (logged) when `parent` is the node itself or one of its descendants.
  void SetParent(Node* parent, bool keepWorld = true);
  size_t ChildCount() const { return children_.size(); }
  Node* GetChild(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
  Node* GetRoot();
  Node* CreateChild(std::string childName);

  Node* FindChild(std::string_view childName) const;
  Node* Find(std::string_view path) const;
  std::string GetPath() const;

  // ---- transform ----
  Vector3 GetPosition() const;
  void SetPosition(Vector3 world);
  Vector3 GetEulerAngles() const;
  void SetEulerAngles(Vector3 world);
  Vector3 GetLossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This node first, then its ancestors; inactive nodes are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Node* n = this; n; n = n->parent_) {
      if (!includeInactive && !n->activeInHierarchy_) continue;
      if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // This node and its descendants, depth first in sibling order; inactive nodes (and what hangs
  // below them) are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : children_) {
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  size_t ComponentCount() const { return components_.size(); }
  // The node's first component of one of the engine's kinds, or nullptr.
  Component* FirstOfKind(Component::EngineKind kind) const {
    for (const auto& c : components_) {
      if (c->IsKind(kind)) return c.get();
    }
    return nullptr;
  }
  // True when this node comes before `other` in the depth-first order of the scenes (the active
  // scene first, then the keep-alive area; parents before children, siblings in order).
  bool IsBeforeInTree(const Node* other) const;
  Component* GetComponentAt(size_t index) const {
    return index < components_.size() ? components_[index].get() : nullptr;
  }
  // Changes with anything below or at this node that alters the tree's shape: a node made,
  // moved, reordered, destroyed, activated or deactivated, a component added, removed, enabled
  // or disabled. The layout pass compares it to see whether a laid-out subtree kept its shape.
  uint64_t SubtreeStamp() const { return subtreeStamp_; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;

  Node(Engine* engine, Scene* scene, std::string nodeName);
  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    for (const auto& c : children_) c->template CollectInChildren<T>(out, includeInactive);
  }
  std::vector<std::unique_ptr<Node>>& Siblings() const;
  void SetSceneRecursive(Scene* scene);
  // Marks a change of shape at this node (for it and its ancestors).
  void TouchShape();

  Engine* engine_ = nullptr;
  Scene* scene_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  uint64_t subtreeStamp_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return node_ ? node_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return node_ ? node_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return node_ ? node_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
