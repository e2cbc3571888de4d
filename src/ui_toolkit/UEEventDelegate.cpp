/*
 * Holds and runs event entries of two kinds: a raw one calls mCachedCallback, a screen-set one
 * sends mMethodName to its target's node. mRawDelegate tells them apart, and each setter clears
 * the state of the other kind, so an entry is never both. The static operations work on a caller's
 * list of shared entries and find matches through Equals. Running a list allows for callbacks that
 * remove entries from it. mCached only records that an entry was looked at or cached; no decision
 * here depends on it.
 */
#include "ui_toolkit/UEEventDelegate.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/Node.h"

UEEventDelegate::Callback::Callback(void (*fn)()) {
  if (!fn) return;
  fn_ = fn;
  // A wrapped function object can't be compared, so the bytes of the pointer are kept as its
  // identity.
  key_.assign(reinterpret_cast<const char*>(&fn), sizeof(fn));
}

UEEventDelegate::Callback UEEventDelegate::Callback::From(std::function<void()> fn) {
  Callback c;
  if (!fn) return c;
  c.fn_ = std::move(fn);
  // The token's address is the identity, not its value: copies share it, while a second From on
  // the same function gets another and compares unequal.
  c.token_ = std::make_shared<int>(0);
  return c;
}

bool UEEventDelegate::Callback::operator==(const Callback& other) const {
  // Two empty callbacks are equal; an empty one never equals a set one.
  if (!fn_ || !other.fn_) return !fn_ && !other.fn_;
  // If only one side has a token, this compares it with null, so a wrapped object never equals a
  // bound or free function.
  if (token_ || other.token_) return token_ == other.token_;
  return target_ == other.target_ && key_ == other.key_;
}

// A fixed hash of the class name (FNV-1a), the same for every entry.
int32_t UEEventDelegate::ComputeHash() {
  uint32_t h = 2166136261u;
  for (char c : std::string_view("EventDelegate")) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

const int32_t UEEventDelegate::s_Hash = UEEventDelegate::ComputeHash();

// Makes the entry screen-set: a callback and the parameters are dropped, but the method name is
// kept.
void UEEventDelegate::SetTarget(engine::Component* value) {
  mTarget = engine::Ref<engine::Component>(value);
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
  mParameters.clear();
}

void UEEventDelegate::SetMethodName(std::string value) {
  mMethodName = std::move(value);
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
  mParameters.clear();
}

const std::vector<std::shared_ptr<UEEventDelegate::Parameter>>& UEEventDelegate::parameters()
    const {
  mCached = true;
  return mParameters;
}

bool UEEventDelegate::isValid() const {
  mCached = true;
  if (mRawDelegate && mCachedCallback) return true;
  // Does not check that the method exists; only sending the message would show that.
  return mTarget && !mMethodName.empty();
}

bool UEEventDelegate::isEnabled() const {
  mCached = true;
  // A callback has no component that could be disabled, so it counts as enabled.
  if (mRawDelegate && mCachedCallback) return true;
  engine::Component* t = mTarget.Get();
  return t && t->enabled();
}

void UEEventDelegate::Set(Callback call) {
  // Clear leaves oneShot as it is, so an entry keeps that setting when it is given a new call.
  Clear();
  if (call) {
    mCachedCallback = std::move(call);
    mRawDelegate = true;
  }
}

void UEEventDelegate::Set(engine::Component* target, std::string methodName) {
  Clear();
  mTarget = engine::Ref<engine::Component>(target);
  mMethodName = std::move(methodName);
}

void UEEventDelegate::Clear() {
  mTarget = engine::Ref<engine::Component>();
  mMethodName.clear();
  mParameters.clear();
  mCachedCallback = nullptr;
  mRawDelegate = false;
  mCached = false;
}

bool UEEventDelegate::Execute() {
  if (!isValid()) return false;
  if (mRawDelegate && mCachedCallback) {
    mCachedCallback();
  } else if (engine::Component* t = mTarget.Get()) {
    engine::SendMessage(t->GetNode(), mMethodName);  // nothing when no component offers it
  }
  // True means that the entry was valid, not that some method ran.
  return true;
}

bool UEEventDelegate::Equals(const Callback& call) const {
  return mRawDelegate && mCachedCallback == call;
}

bool UEEventDelegate::Equals(const UEEventDelegate& other) const {
  return mTarget.Get() == other.mTarget.Get() && mMethodName == other.mMethodName;
}

std::string UEEventDelegate::ToString() const {
  engine::Component* t = mTarget.Get();
  if (!t) return mRawDelegate && mCachedCallback ? "[delegate]" : "";
  std::string type = t->TypeName();
  // Keeps the part after the last dot: type "ui.Panel" with method "Show" gives "Panel/Show".
  size_t dot = type.rfind('.');
  if (dot != std::string::npos) type = type.substr(dot + 1);
  return type + (mMethodName.empty() ? "/[delegate]" : "/" + mMethodName);
}

bool UEEventDelegate::IsValid(const List* list) {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [](const Ptr& e) { return e && e->isValid(); });
}

namespace {
// The inner cause's message when there is one, else the failure's own.
std::string FailureMessage(const std::exception& e) {
  auto* nested = dynamic_cast<const std::nested_exception*>(&e);
  // The null test matters, as rethrow_nested ends the program when it holds no exception.
  if (!nested || !nested->nested_ptr()) return e.what();
  try {
    nested->rethrow_nested();
  } catch (const std::exception& inner) {
    return inner.what();
  } catch (...) {
    return "unknown failure";
  }
  return e.what();
}
}  // namespace

void UEEventDelegate::Execute(List* list) {
  if (!list) return;
  size_t i = 0;
  // Goes by index and reads the size afresh, because a callback may change the list and invalidate
  // iterators.
  while (i < list->size()) {
    Ptr entry = (*list)[i];  // kept alive while it runs, whatever the callback does to the list
    if (!entry) {
      ++i;
      continue;
    }
    try {
      entry->Execute();
    } catch (const std::exception& e) {
      base::Log::Error("Event delegate failed: " + FailureMessage(e));
    } catch (...) {
      base::Log::Error("Event delegate failed: unknown failure");
    }
    // The callback may have shortened or cleared the list.
    if (list->size() <= i) break;
    // Moves on only if the entry still has its slot. In A, B, C, when B removes itself, slot 1 now
    // holds C, which runs next without a step. Erasing a one-shot entry has the same effect, and
    // it goes even if its callback failed.
    if ((*list)[i] == entry) {
      if (entry->oneShot) {
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
}

UEEventDelegate::Ptr UEEventDelegate::Set(List* list, Callback call) {
  if (!list) return nullptr;
  auto entry = std::make_shared<UEEventDelegate>(std::move(call));
  list->clear();
  list->push_back(entry);
  return entry;
}

void UEEventDelegate::Set(List* list, const UEEventDelegate& ev) {
  if (!list) return;
  list->clear();
  list->push_back(std::make_shared<UEEventDelegate>(ev));
}

UEEventDelegate::Ptr UEEventDelegate::Add(List* list, Callback call, bool oneShot) {
  if (!list) return nullptr;
  for (const Ptr& e : *list) {
    // A duplicate returns the entry already there, whose oneShot stays unchanged.
    if (e && e->Equals(call)) return e;
  }
  auto entry = std::make_shared<UEEventDelegate>(std::move(call));
  entry->oneShot = oneShot;
  list->push_back(entry);
  return entry;
}

UEEventDelegate::Ptr UEEventDelegate::Add(List* list, const UEEventDelegate& ev, bool oneShot) {
  if (!list) return nullptr;
  // Without both a target and a method name, the entry can only be added by its callback.
  if (ev.mRawDelegate || !ev.mTarget || ev.mMethodName.empty()) {
    return Add(list, ev.mCachedCallback, oneShot);
  }
  for (const Ptr& e : *list) {
    // Here a duplicate returns null, unlike the callback form. Raw entries have no target and so
    // can't match.
    if (e && e->Equals(ev)) return nullptr;
  }
  auto entry = std::make_shared<UEEventDelegate>(ev.mTarget.Get(), ev.mMethodName);
  entry->oneShot = oneShot;
  if (!ev.mParameters.empty()) entry->mParameters = ev.mParameters;  // the same Parameter objects
  list->push_back(entry);
  return entry;
}

bool UEEventDelegate::Remove(List* list, const Callback& call) {
  if (!list) return false;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (*it && (*it)->Equals(call)) {
      // Only the first match goes; returning at once avoids using the iterator that erase made
      // invalid.
      list->erase(it);
      return true;
    }
  }
  return false;
}

bool UEEventDelegate::Remove(List* list, const UEEventDelegate& ev) {
  if (!list) return false;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (*it && (*it)->Equals(ev)) {
      list->erase(it);
      return true;
    }
  }
  return false;
}
