/*
 * Looks up and lists the nodes of a scene that owns its roots; the pointers handed out are
 * borrowed.
 */
#include "engine/Scene.h"

#include "engine/Node.h"

namespace engine {

Scene::Scene(Engine* engine, int index, bool keepAlive)
    : engine_(engine), index_(index), keepAlive_(keepAlive) {}

// Defined here because destroying the roots needs the full Node type, which the header merely
// declares.
Scene::~Scene() = default;

Node* Scene::FindRoot(std::string_view name) const {
  for (const auto& r : roots_) {
    if (r->name == name) return r.get();
  }
  return nullptr;
}

Node* Scene::FindByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  // For "A/B/C" this finds root A, and A then searches for "B/C". The first root with a matching
  // name wins.
  Node* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->Find(path.substr(slash + 1));
}

namespace {
void Collect(Node* n, std::vector<Node*>& out) {
  out.push_back(n);
  for (size_t i = 0; i < n->ChildCount(); ++i) Collect(n->GetChild(i), out);
}
}  // namespace

std::vector<Node*> Scene::AllNodes() const {
  std::vector<Node*> out;
  for (const auto& r : roots_) Collect(r.get(), out);
  return out;
}

}  // namespace engine
