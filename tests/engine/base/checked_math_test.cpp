/*
 * Checks integer sums at both ends of the int range, where an overflow is reported as an empty
 * value, held at the limit or thrown.
 */
#include "engine/base/checked_math.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(CheckedMath, SumsPastTheIntRangeAreReportedHeldOrThrown) {
  // The largest sum that still fits is returned as it is; one more, in the next line, gives no
  // value.
  EXPECT_EQ(CheckedMath::Add(kMax - 1, 1), kMax);
  EXPECT_EQ(CheckedMath::Add(kMax, 1), std::nullopt);
  EXPECT_EQ(CheckedMath::Add(kMin, -1), std::nullopt);
  EXPECT_EQ(CheckedMath::AddSaturated(kMax - 5, 100), kMax);
  EXPECT_EQ(CheckedMath::AddSaturated(kMin + 5, -100), kMin);
  EXPECT_EQ(CheckedMath::AddSaturated(250, 500), 750);
  EXPECT_THROW((void)CheckedMath::AddOrThrow(kMax, 1, "coin"), std::out_of_range);
}

}  // namespace
}  // namespace engine
