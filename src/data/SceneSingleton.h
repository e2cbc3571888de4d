#pragma once
// Base of every manager: a scene component that makes itself reachable through a static accessor
// of its own class. A singleton never creates itself; `Instance()` stays empty until the object
// that carries it wakes, and empties again when that object is destroyed.
#include <string>

#include "base/Log.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class SceneSingletonBase : public engine::Component {
 public:
  virtual bool AllowMultiInstance() const = 0;
  virtual void SetAsSingleton(bool set) = 0;
};

template <class T>
class SceneSingleton : public SceneSingletonBase {
 public:
  // The registered instance, or nullptr.
  static T* Instance() { return Slot().Get(); }
  // True when the registered instance is present and valid.
  static bool Loaded() {
    T* t = Instance();
    return t != nullptr && t->Valid();
  }

  bool AllowMultiInstance() const override { return false; }

  void SetAsSingleton(bool set) override {
    if (!AllowMultiInstance()) {
      base::Log::Error(std::string(this->TypeName()) + " : AllowMultiInstance is false");
      return;
    }
    T* self = static_cast<T*>(this);
    if (set) {
      if (Instance() != self) Slot() = engine::Ref<T>(self);
      OnAttached();
    } else {
      if (Instance() == self) Slot().Reset();
      OnDetached();
    }
  }

  // True when the registered instance of T is present and not destroyed.
  virtual bool Valid() const { return Instance() != nullptr; }

 protected:
  static T* _inst() { return Instance(); }

  // Overrides run the base step (the keep-alive root only when it stays).
  void Awake() override { RegisterInstance(); }
  void OnDestroy() override { UnregisterInstance(); }

  virtual void RegisterInstance() {
    if (Instance() != nullptr) {
      if (AllowMultiInstance()) return;
      base::Log::Error(std::string(this->TypeName()) + " is already attached");
      return;
    }
    Slot() = engine::Ref<T>(static_cast<T*>(this));
    OnAttached();
  }

  virtual void UnregisterInstance() {
    if (Instance() == static_cast<T*>(this)) {
      Slot().Reset();
      OnDetached();
    }
  }

  virtual void OnAttached() {}
  virtual void OnDetached() {}

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> slot;
    return slot;
  }
};
