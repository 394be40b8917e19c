/*
 * Checks when a BindableList notifies its callbacks and what it hands them. Binding calls the new
 * callback at once with the current list, and later changes pass the whole list again, so tests of
 * those changes clear the recorder after binding. The items sit behind a shared pointer that can
 * be replaced as a whole, even from inside a callback.
 */
#include "game/model/bindable_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game {
namespace {

using List = std::vector<int>;

// Records the list each notification hands over.
struct ListRecorder {
  std::vector<List> seen;
  // Stores a copy, so later changes to the list do not alter what was recorded.
  void OnChanged(const List& items) { seen.push_back(items); }
  // Each call builds a new Action with the same owner and method, which is enough for UnBind to
  // find the bound one.
  [[nodiscard]] BindableList<int>::Action Handler() { return {this, &ListRecorder::OnChanged}; }
};

TEST(BindableList, BindingCallsTheNewCallbackOnceAtOnce) {
  BindableList<int> list;
  list.Add(1);
  ListRecorder recorder;
  list.OnBind(recorder.Handler());
  EXPECT_EQ(recorder.seen, std::vector<List>{List{1}});
}

TEST(BindableList, EveryChangeNotifiesWithTheWholeList) {
  BindableList<int> list;
  ListRecorder recorder;
  list.OnBind(recorder.Handler());
  recorder.seen.clear();
  list.Add(4);
  list.Add(5);
  list.Add(4);
  list.Remove(4);   // first equal item
  list.Remove(99);  // missing: still a notice
  list.Clear();
  EXPECT_EQ(recorder.seen, (std::vector<List>{{4}, {4, 5}, {4, 5, 4}, {5, 4}, {5, 4}, {}}));
}

TEST(BindableList, SettingTheSameListObjectDoesNothing) {
  BindableList<int> list;
  ListRecorder recorder;
  list.OnBind(recorder.Handler());
  recorder.seen.clear();
  list.SetItems(list.ItemsPtr());
  EXPECT_TRUE(recorder.seen.empty());
  list.SetItems(std::make_shared<List>(List{7, 8}));
  list.SetItems(nullptr);  // a new empty list
  EXPECT_EQ(recorder.seen, (std::vector<List>{{7, 8}, {}}));
}

TEST(BindableList, UnbindRemovesTheLastEqualCallback) {
  BindableList<int> list;
  ListRecorder recorder;
  list.OnBind(recorder.Handler());
  list.OnBind(recorder.Handler());
  list.UnBind(recorder.Handler());
  recorder.seen.clear();
  list.Add(1);
  EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST(BindableList, CallbackReplacingTheListDoesNotPullItFromUnderTheOthers) {
  BindableList<int> list;
  list.Add(1);
  list.OnBind(BindableList<int>::Action(&list, "replace", [&list](const List& items) {
    // The size check ends the recursion: the nested notice carries an empty list and replaces
    // nothing.
    if (items.size() == 2) list.SetItems(std::make_shared<List>());
  }));
  ListRecorder later;
  list.OnBind(later.Handler());
  later.seen.clear();
  list.Add(2);
  // The nested notice of the replacement comes first, then the outer one with the old list intact.
  EXPECT_EQ(later.seen, (std::vector<List>{{}, {1, 2}}));
}

}  // namespace
}  // namespace game
