/*
 * Checks which subscription a removal takes out of a delegate list and what happens when the list
 * changes while it is being called. Handlers append to a shared log, so its order shows who was
 * called and when.
 */
#include "engine/base/delegate_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void On(int v) { out->push_back(name + std::to_string(v)); }
};

using List = DelegateList<void(int)>;

TEST(DelegateList, FreshHandlerOfSameOwnerAndOperationRemovesTheLastSubscription) {
  std::vector<std::string> out;
  Listener a{&out, "a"}, b{&out, "b"};
  List list;
  list += List::Handler(&a, &Listener::On);
  list += List::Handler(&b, &Listener::On);
  list += List::Handler(&a, &Listener::On);
  // Of a's two subscriptions the later one goes, leaving a before b; removing the first instead
  // would log b1 before a1.
  EXPECT_TRUE(list.Remove(List::Handler(&a, &Listener::On)));
  list.Invoke(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1"}));
  list -= List::Handler(&a, &Listener::On);
  EXPECT_FALSE(list.Remove(List::Handler(&a, &Listener::On)));
  EXPECT_EQ(list.Size(), 1u);
}

TEST(DelegateList, ChangesDuringACallTakeEffectFromTheNextCall) {
  std::vector<std::string> out;
  Listener late{&out, "late"};
  List list;
  List::Handler second([&](int v) { out.push_back("second" + std::to_string(v)); });
  list += [&](int v) {
    out.push_back("first" + std::to_string(v));
    // The call in progress still reaches "second", and "late" is not called yet. Call 2 then sees
    // the new list: "first2", "late2". It also adds "late" once more, which only a third call
    // would show.
    list -= second;
    list += List::Handler(&late, &Listener::On);
  };
  list += second;
  list.Invoke(1);
  list.Invoke(2);
  EXPECT_EQ(out, (std::vector<std::string>{"first1", "second1", "first2", "late2"}));
}

}  // namespace
}  // namespace engine
