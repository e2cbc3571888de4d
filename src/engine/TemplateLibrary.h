#pragma once
// Object templates as code: a factory registered by key builds the node tree that a template
// asset would hold (pooled effects, list cells, popups). Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Node;

class TemplateLibrary {
 public:
  // Builds the object under `parent` (nullptr: a root of the active scene) and returns it.
  using Factory = std::function<Node*(Engine& engine, Node* parent)>;

  static TemplateLibrary& Instance();

  // A second registration of a key replaces the first (logged).
  void Register(std::string key, Factory factory);
  bool Has(std::string_view key) const;
  // nullptr (logged) for an unknown key.
  Node* Instantiate(std::string_view key, Engine& engine, Node* parent = nullptr) const;
  void Clear() { factories_.clear(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
