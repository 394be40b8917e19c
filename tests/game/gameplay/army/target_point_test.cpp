/*
 * Tries TargetPoint::IsHome on a base, a unit, a plain Charactor and null, and expects true for
 * the base alone.
 */
#include "game/gameplay/army/target_point.h"

#include <gtest/gtest.h>

#include "game/model/army.h"
#include "game/model/home.h"

namespace game {
namespace {

TEST(TargetPoint, OnlyABaseIsAHomeWhateverPointerItIsSeenThrough) {
  const Home home;
  const Army unit;
  const Charactor plain;
  EXPECT_TRUE(TargetPoint::IsHome(&home));
  // Seen as a Charactor, the base must still be recognised by what the object is, not by the
  // pointer's type.
  EXPECT_TRUE(TargetPoint::IsHome(static_cast<const Charactor*>(&home)));
  EXPECT_FALSE(TargetPoint::IsHome(&unit));
  EXPECT_FALSE(TargetPoint::IsHome(&plain));
  EXPECT_FALSE(TargetPoint::IsHome(nullptr));
}

}  // namespace
}  // namespace game
