// Listener lists: owned subscriptions end with their owner, outlive their list harmlessly, and a
// copied list (a cloned component's) is its own.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "base/Event.h"

namespace {

TEST(EventTest, ASubscriptionListensUntilItsOwnerGoes) {
  base::Event<int> changed;
  std::vector<int> heard;
  {
    base::Subscription view = changed.Subscribe([&](int v) { heard.push_back(v); });
    changed.Invoke(1);
    base::Subscription moved = std::move(view);  // the handle moves with its owner
    EXPECT_FALSE(view.Active());
    changed.Invoke(2);
    EXPECT_EQ(changed.Count(), 1u);
  }
  changed.Invoke(3);
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_TRUE(changed.Empty());
}

TEST(EventTest, SeveralOwnersDropOutOneByOneAndDuringAnInvocation) {
  base::Event<> refresh;
  std::vector<int> heard;
  std::optional<base::Subscription> first, second, third;
  first = refresh.Subscribe([&] {
    heard.push_back(1);
    second.reset();  // a view destroyed by another's refresh is not called after it
  });
  second = refresh.Subscribe([&] { heard.push_back(2); });
  third = refresh.Subscribe([&] { heard.push_back(3); });
  refresh.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
  first.reset();
  refresh.Invoke();
  EXPECT_EQ(heard, (std::vector<int>{1, 3, 3}));
}

TEST(EventTest, ASubscriptionOutlivingItsListAndCopiesOfEitherAreHarmless) {
  base::Subscription late;
  std::vector<int> heard;
  {
    auto event = std::make_unique<base::Event<int>>();
    late = event->Subscribe([&](int v) { heard.push_back(v); });
    base::Event<int> copy = *event;  // a clone keeps the listeners it was given
    base::Subscription copied = late;  // but a copied handle owns nothing
    EXPECT_FALSE(copied.Active());
    late.Reset();
    copy.Invoke(7);
    event->Invoke(8);
    late = event->Subscribe([&](int v) { heard.push_back(v); });
  }
  late.Reset();  // the list is gone: nothing to remove, no crash
  EXPECT_EQ(heard, (std::vector<int>{7}));
}

}  // namespace
