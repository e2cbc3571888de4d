#pragma once
// Ref<T>: a weak, generation-checked handle to a node or a component. It reads as empty once the
// target is gone (for a deferred Destroy, at the end of the frame), so it is what a component
// keeps across frames instead of a raw pointer.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  Ref(const T* target) {  // NOLINT(google-explicit-constructor)
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
    if (target) {
      index_ = target->ObjectIndex();
      generation_ = target->ObjectGeneration();
    }
  }
  template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>)
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : index_(other.index_), generation_(other.generation_) {}

  T* Get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(index_, generation_));
  }
  // The target as U when it is one (dynamic_cast), else empty.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { index_ = 0, generation_ = 0; }
  // True when both name the same object (or both were never set).
  bool SameTarget(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  // A key unique to the target for the life of the process (tween targets, maps).
  uint64_t Key() const { return (static_cast<uint64_t>(generation_) << 32) | index_; }

 private:
  template <class U>
  friend class Ref;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
bool operator==(const Ref<T>& a, const Ref<T>& b) {
  return a.SameTarget(b);
}

}  // namespace engine
