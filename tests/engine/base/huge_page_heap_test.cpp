#include "engine/base/huge_page_heap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

TEST(HugePageHeap, EachGrowthOfTheHeapIsAdvisedOnceAndANewCallWithoutGrowthChangesNothing) {
  HugePageHeap::Advise();
  const auto before = HugePageHeap::AdvisedBytes();
  HugePageHeap::Advise();
  EXPECT_EQ(HugePageHeap::AdvisedBytes(), before);
  // Small blocks come from the heap's main area, which they make grow past its advised end.
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 96 * 1024; ++i) blocks.emplace_back(new char[1000]);
  HugePageHeap::Advise();
  if (HugePageHeap::AdvisedBytes() == 0) GTEST_SKIP() << "no transparent huge pages here";
  EXPECT_GE(HugePageHeap::AdvisedBytes(), before + 64u * 1024 * 1024);
}

}  // namespace
}  // namespace engine
