/*
 * Keeps node factories in one process-wide map; Instantiate looks up and runs what Register stored
 * earlier.
 */
#include "engine/TemplateLibrary.h"

#include "base/Log.h"

namespace engine {

TemplateLibrary& TemplateLibrary::Instance() {
  static TemplateLibrary library;
  return library;
}

void TemplateLibrary::Register(std::string key, Factory factory) {
  // Uses `key` before the next line moves it away.
  if (factories_.count(key)) base::Log::Warning("TemplateLibrary: '" + key + "' registered again");
  factories_[std::move(key)] = std::move(factory);
}

bool TemplateLibrary::Has(std::string_view key) const { return factories_.find(key) != factories_.end(); }

Node* TemplateLibrary::Instantiate(std::string_view key, Engine& engine, Node* parent) const {
  auto it = factories_.find(key);
  // An empty factory counts as unknown, since calling it would throw; Has still returns true for
  // its key.
  if (it == factories_.end() || !it->second) {
    base::Log::Error("TemplateLibrary: no template '" + std::string(key) + "'");
    return nullptr;
  }
  return it->second(engine, parent);
}

}  // namespace engine
