#include "engine/base/small_vector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Contents(const engine::SmallVector<std::string, 2>& list) {
  return {list.begin(), list.end()};
}

TEST(SmallVector, ElementsSurviveEveryMoveBetweenThePlaceAndTheHeap) {
  engine::SmallVector<std::string, 2> list;
  EXPECT_TRUE(list.empty());
  list.resize(2);
  list[0] = "a";
  list[1] = "b";
  list.resize(4);  // out to the heap
  list[3] = "d";
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "b", "", "d"}));
  list.resize(1);  // back in place
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a"}));
  list.resize(2);  // an element dropped before comes back empty
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", ""}));
  list.resize(3);
  EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "", ""}));
  engine::SmallVector<std::string, 2> moved(std::move(list));
  EXPECT_EQ(Contents(moved), (std::vector<std::string>{"a", "", ""}));
  EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
  moved.clear();
  EXPECT_TRUE(moved.empty());
}

TEST(SmallVector, DroppedElementsAreReleasedAtOnce) {
  // Entries held by shared pointer must not outlive their place in the list.
  auto held = std::make_shared<int>(7);
  engine::SmallVector<std::shared_ptr<int>, 2> list;
  list.resize(1);
  list[0] = held;
  list.resize(0);
  EXPECT_EQ(held.use_count(), 1);
  list.resize(3);
  list[2] = held;
  list.resize(1);
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
