#pragma once
// Scene: the root nodes of one loaded scene (or of the keep-alive area that survives loads).
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Node;

class Scene {
 public:
  Scene(Engine* engine, int index, bool keepAlive);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Build index (0 title, 1 game); -1 for the keep-alive area and for the empty scene an engine
  // starts with.
  int index() const { return index_; }
  bool IsKeepAlive() const { return keepAlive_; }
  Engine* GetEngine() const { return engine_; }

  size_t RootCount() const { return roots_.size(); }
  Node* GetRoot(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
  Node* FindRoot(std::string_view name) const;
  // "Root/Child/Grandchild"; the first segment names a root of this scene.
  Node* FindByPath(std::string_view path) const;
  // Every node of the scene, depth first in sibling order.
  std::vector<Node*> AllNodes() const;

 private:
  friend class Engine;
  friend class Node;
  Engine* engine_;
  int index_;
  bool keepAlive_;
  std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace engine
