#pragma once
// One entry of an event list, set up in code (a callback) or on a screen (a target component and
// the name of one of its registered methods). A list runs with one call: entries run in order,
// one-shot entries remove themselves after running, and a failing entry is logged without
// stopping the others. The static operations add, set and remove entries without duplicates.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class UEEventDelegate {
 public:
  // A callback with no arguments and no result that can be compared: two callbacks are equal when
  // they call the same member on the same object, the same free function, or are copies of one
  // wrapped function object.
  class Callback {
   public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT: none
    Callback(void (*fn)());       // NOLINT
    // Wraps any function object; only its copies compare equal to it.
    static Callback From(std::function<void()> fn);
    template <class T>
    static Callback Bind(T* object, void (T::*method)()) {
      Callback c;
      if (!object || !method) return c;
      c.fn_ = [object, method] { (object->*method)(); };
      c.target_ = object;
      c.key_.assign(reinterpret_cast<const char*>(&method), sizeof(method));
      return c;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()() const { fn_(); }
    bool operator==(const Callback& other) const;

   private:
    std::function<void()> fn_;
    const void* target_ = nullptr;
    std::string key_;
    std::shared_ptr<int> token_;
  };

  class Parameter {
   public:
    Parameter() = default;
    Parameter(engine::Object* o, std::string f) : obj(o), field(std::move(f)) {}
    explicit Parameter(std::any v) : mValue(std::move(v)) {}
    // The stored value when set, else the object.
    std::any value() const { return mValue.has_value() ? mValue : std::any(obj); }
    std::type_index type() const {
      return mValue.has_value() ? std::type_index(mValue.type()) : std::type_index(typeid(void));
    }

    engine::Object* obj = nullptr;
    std::string field;
    std::any mValue;
  };

  using Ptr = std::shared_ptr<UEEventDelegate>;
  using List = std::vector<Ptr>;  // a null slot is an empty one

  UEEventDelegate() = default;
  explicit UEEventDelegate(Callback call) { Set(std::move(call)); }
  UEEventDelegate(engine::Component* target, std::string methodName) {
    Set(target, std::move(methodName));
  }

  engine::Component* target() const { return mTarget.Get(); }
  void SetTarget(engine::Component* value);
  const std::string& methodName() const { return mMethodName; }
  void SetMethodName(std::string value);
  const std::vector<std::shared_ptr<Parameter>>& parameters() const;
  void SetParameters(std::vector<std::shared_ptr<Parameter>> value) {
    mParameters = std::move(value);
    mCached = false;
  }
  bool isValid() const;
  bool isEnabled() const;
  bool Cached() const { return mCached; }

  void Set(Callback call);
  void Set(engine::Component* target, std::string methodName);
  void Clear();
  void Cache() { mCached = true; }
  // False when not valid; else runs the callback or the target's method by name.
  bool Execute();

  // None: true exactly when this entry is not valid.
  bool Equals(std::nullptr_t) const { return !isValid(); }
  bool Equals(const Callback& call) const;
  bool Equals(const UEEventDelegate& other) const;
  int32_t GetHashCode() const { return s_Hash; }
  // Empty for a screen-set entry without a target.
  std::string ToString() const;

  // ---- on a list (a null list makes each do nothing and return false or none) ----
  static bool IsValid(const Callback& call) { return static_cast<bool>(call); }
  static bool IsValid(const List* list);
  static void Execute(List* list);
  static Ptr Set(List* list, Callback call);
  static void Set(List* list, const UEEventDelegate& ev);
  static Ptr Add(List* list, Callback call) { return Add(list, std::move(call), false); }
  static Ptr Add(List* list, Callback call, bool oneShot);
  static Ptr Add(List* list, const UEEventDelegate& ev) { return Add(list, ev, ev.oneShot); }
  static Ptr Add(List* list, const UEEventDelegate& ev, bool oneShot);
  static bool Remove(List* list, const Callback& call);
  static bool Remove(List* list, const UEEventDelegate& ev);

  bool oneShot = false;

 private:
  static int32_t ComputeHash();

  engine::Ref<engine::Component> mTarget;
  std::string mMethodName;
  std::vector<std::shared_ptr<Parameter>> mParameters;
  Callback mCachedCallback;
  bool mRawDelegate = false;
  mutable bool mCached = false;
  static const int32_t s_Hash;
};
