#pragma once
// Base of everything that lives in a scene and can be destroyed (nodes and components).
//
// Every object owns a slot in one registry of the process; a slot carries a generation that
// grows each time the slot's object goes away. `Ref<T>` keeps a slot index and the generation it
// saw, so a handle to a destroyed object reads as empty even when its slot has been reused.
// Main thread only.
#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class Object {
 public:
  Object();
  // A copy is a new object with an identity of its own; identity is never copied.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // The class's simple name for log lines ("PopupManager"). Components declared with
  // ENGINE_COMPONENT return the declared name; others fall back to the demangled type name.
  virtual const char* TypeName() const;

  // True from the moment Destroy was asked for until the object is gone.
  bool IsDestroying() const { return destroying_; }

  uint32_t ObjectIndex() const { return index_; }
  uint32_t ObjectGeneration() const { return generation_; }

  // The live object in `index` if it still has `generation`, else nullptr.
  static Object* Resolve(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index >= slots.size()) return nullptr;
    const Slot& s = slots[index];
    return s.generation == generation ? s.object : nullptr;
  }
  // Number of live objects (tests look for leaks with it).
  static size_t LiveCount();

 protected:
  bool destroying_ = false;  // Destroy asked for
  bool dying_ = false;       // destruction under way

 private:
  friend class Engine;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
  }
  void Register();

  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine
