/*
 * Exercises UEEventDelegate lists, whose entries are either plain callbacks or a component
 * together with a method name. Execute runs the entries in order, drops one-shot ones, carries on
 * past entries that remove themselves or throw, and logs the failures. Add refuses duplicates,
 * judged by callback or by target and method.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/Log.h"
#include "engine/HeadlessHost.h"
#include "engine/Node.h"
#include "engine/UiBuilder.h"
#include "ui_toolkit/UEEventDelegate.h"

namespace {
using Callback = UEEventDelegate::Callback;

struct Counter {
  int a = 0, b = 0, c = 0;
  void A() { ++a; }
  void B() { ++b; }
  void C() { ++c; }
};

// A component whose method can be reached by name. The name is registered in Awake, so a delegate
// built on "Hit" relies on the component having been woken.
class Target : public engine::Component {
  ENGINE_COMPONENT(Target)
 public:
  int hits = 0;
  void Awake() override { RegisterMethod("Hit", [this] { ++hits; }); }
};
}  // namespace

TEST(UEEventDelegateList, OneShotEntriesRunOnceAndTheRestKeepTheirOrder) {
  Counter n;
  UEEventDelegate::List list;
  UEEventDelegate::Add(&list, Callback::Bind(&n, &Counter::A));
  UEEventDelegate::Add(&list, Callback::Bind(&n, &Counter::B), true);
  UEEventDelegate::Add(&list, Callback::Bind(&n, &Counter::C));
  UEEventDelegate::Execute(&list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]->Equals(Callback::Bind(&n, &Counter::A)));
  EXPECT_TRUE(list[1]->Equals(Callback::Bind(&n, &Counter::C)));
  UEEventDelegate::Execute(&list);
  EXPECT_EQ(n.a, 2);
  EXPECT_EQ(n.b, 1);
  EXPECT_EQ(n.c, 2);
}

TEST(UEEventDelegateList, EntryRemovingItselfDoesNotSkipTheNextAndFailuresAreLogged) {
  UEEventDelegate::List list;
  int after = 0, last = 0;
  // Declared before it is assigned because the lambda refers to it; by the time the entry runs,
  // self holds the callback that was added.
  Callback self;
  self = Callback::From([&] { UEEventDelegate::Remove(&list, self); });
  UEEventDelegate::Add(&list, self);
  UEEventDelegate::Add(&list, Callback::From([&] { ++after; }));
  UEEventDelegate::Add(&list, Callback::From([] {
    try {
      throw std::runtime_error("inner cause");
    } catch (...) {
      std::throw_with_nested(std::runtime_error("outer"));
    }
  }));
  UEEventDelegate::Add(&list, Callback::From([] { throw std::logic_error("plain"); }));
  list.push_back(nullptr);  // an empty slot
  UEEventDelegate::Add(&list, Callback::From([&] { ++last; }));
  {
    base::LogCapture log;
    UEEventDelegate::Execute(&list);
    // One error for each of the two throwing entries; the empty slot is skipped without one. For
    // the nested exception the inner message is logged, not the outer.
    EXPECT_EQ(log.Count(base::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("inner cause", base::LogLevel::Error));
    EXPECT_FALSE(log.Contains("outer", base::LogLevel::Error));
    EXPECT_TRUE(log.Contains("plain", base::LogLevel::Error));
  }
  EXPECT_EQ(after, 1);
  EXPECT_EQ(last, 1);
  // Six entries went in and the self-removing one is gone; the empty slot and the throwing entries
  // stay.
  EXPECT_EQ(list.size(), 5u);
  UEEventDelegate::Execute(nullptr);  // a missing list does nothing
}

TEST(UEEventDelegateList, AddKeepsOneEntryPerCallbackOrTargetAndMethod) {
  engine::HeadlessHost host;
  host.GetEngine().RegisterScene(0, [](engine::Scene&) {});
  host.Start(0);
  engine::Node* canvas = engine::UiBuilder::CreateCanvas(host.GetEngine(), "Ui");
  auto* target = canvas->AddComponent<Target>();

  Counter n;
  UEEventDelegate::List list;
  auto first = UEEventDelegate::Add(&list, Callback::Bind(&n, &Counter::A));
  EXPECT_EQ(UEEventDelegate::Add(&list, Callback::Bind(&n, &Counter::A)), first);
  UEEventDelegate screen(target, "Hit");
  screen.SetParameters({std::make_shared<UEEventDelegate::Parameter>(std::any(7))});
  auto added = UEEventDelegate::Add(&list, screen);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->parameters()[0], screen.parameters()[0]);  // the same parameter object
  // A duplicate target and method gives an empty result, whereas the callback overload above hands
  // back the entry already there. Lacking the parameter does not make this a different entry.
  EXPECT_FALSE(UEEventDelegate::Add(&list, UEEventDelegate(target, "Hit")));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(added->ToString(), "Target/Hit");

  UEEventDelegate::Execute(&list);
  EXPECT_EQ(n.a, 1);
  EXPECT_EQ(target->hits, 1);

  // A target without a method name is not valid and does not run.
  UEEventDelegate noName(target, "");
  EXPECT_FALSE(noName.isValid());
  EXPECT_FALSE(noName.Execute());
  EXPECT_EQ(target->hits, 1);

  // Removal matches on target and method too, so a new delegate without parameters finds the
  // stored one.
  EXPECT_TRUE(UEEventDelegate::Remove(&list, UEEventDelegate(target, "Hit")));
  EXPECT_FALSE(UEEventDelegate::Remove(&list, UEEventDelegate(target, "Hit")));
  EXPECT_TRUE(UEEventDelegate::Remove(&list, Callback::Bind(&n, &Counter::A)));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(UEEventDelegate::IsValid(&list));
}
