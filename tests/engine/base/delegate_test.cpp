/*
 * Checks when two delegates count as equal, which is what lets a subscriber remove a handler
 * without having kept it. Owner and method decide, or owner and key for lambdas.
 */
#include <algorithm>
#include <vector>

#include "engine/base/delegate.h"
#include "gtest/gtest.h"

using engine::Delegate;

namespace {
struct Listener {
  void OnValue(int v) { last = v; }
  // Stores the negated value, so the sign tells which method ran last.
  void OnOther(int v) { last = -v; }
  int last = 0;
};
}  // namespace

TEST(Delegate, FreshlyBuiltHandlerFromSameOwnerAndOperationRemovesSubscription) {
  Listener a, b;
  std::vector<Delegate<void(int)>> subs{Delegate<void(int)>(&a, &Listener::OnValue),
                                        Delegate<void(int)>(&b, &Listener::OnValue),
                                        Delegate<void(int)>(&a, &Listener::OnOther)};
  const Delegate<void(int)> again(&a, &Listener::OnValue);
  // Only the first entry matches in both owner and method; a's other method and b's handler stay.
  subs.erase(std::remove(subs.begin(), subs.end(), again), subs.end());
  ASSERT_EQ(subs.size(), 2u);
  for (auto& d : subs) d(5);
  EXPECT_EQ(a.last, -5);
  EXPECT_EQ(b.last, 5);
}

TEST(Delegate, LambdasCompareByOwnerAndExplicitKey) {
  Listener a;
  Delegate<void(int)> one(&a, "set", [&](int v) { a.last = v; });
  // The body differs but owner and key are the same, and that alone makes the two equal.
  Delegate<void(int)> two(&a, "set", [&](int v) { a.last = v * 2; });
  Delegate<void(int)> other(&a, "other", [](int) {});
  Delegate<void(int)> free1([](int) {});
  Delegate<void(int)> free2([](int) {});
  EXPECT_EQ(one, two);
  EXPECT_FALSE(one == other);
  // Without owner and key a lambda equals only itself, so removing it later takes the original
  // delegate or a copy of it.
  EXPECT_FALSE(free1 == free2);
  EXPECT_TRUE(free1 == free1);
}
