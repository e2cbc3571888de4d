/*
 * Gives each object a slot in the process-wide registry and hands freed slots out again.
 * Registration copies the slot's generation into the object; destruction raises it, so an index
 * and generation pair saved earlier no longer resolves. TypeName turns the runtime type into a
 * short, cached name.
 */
#include "engine/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {
namespace {

std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t& LiveObjects() {
  static size_t count = 0;
  return count;
}

// "game::PopupManager" -> "PopupManager"; template arguments are kept as they are.
std::string SimpleName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  size_t angle = name.find('<');
  // Searching back from the first '<' ignores any "::" inside template arguments:
  // "game::Pool<ui::Item>" becomes "Pool<ui::Item>".
  size_t cut = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
  if (cut != std::string::npos) name = name.substr(cut + 2);
  return name;
}

}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

void Object::Register() {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (!free.empty()) {
    index_ = free.back();
    free.pop_back();
  } else {
    index_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index_].object = this;
  generation_ = slots[index_].generation;
  ++LiveObjects();
}

Object::~Object() {
  auto& slots = Slots();
  Slot& s = slots[index_];
  s.object = nullptr;
  // If slot 3 had generation 5, its next object gets 6, and a handle holding (3, 5) resolves to
  // null.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;  // 0 means "no object" in a Ref
  FreeSlots().push_back(index_);
  --LiveObjects();
}

size_t Object::LiveCount() { return LiveObjects(); }

const char* Object::TypeName() const {
  static std::map<std::type_index, std::string> names;
  std::type_index key(typeid(*this));
  auto it = names.find(key);
  // Map entries stay put when others are added, so the returned pointer outlives later calls.
  if (it == names.end()) it = names.emplace(key, SimpleName(typeid(*this).name())).first;
  return it->second.c_str();
}

}  // namespace engine
