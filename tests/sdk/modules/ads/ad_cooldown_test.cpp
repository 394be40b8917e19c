#include "sdk/modules/ads/ad_cooldown_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/json.h"
#include "engine/loop/scheduler.h"
#include "engine/loop/time.h"
#include "sdk/modules/ads/ad_interstitial_type.h"
#include "sdk/modules/ads/ad_reward_type.h"
#include "support/engine_fixture.h"

namespace zunbo {
namespace {

const std::string kRetry = std::string(AdInterstitialType::retryCD) + "_com.zunbo.lanewar";
const std::string kShopGem = std::string(AdRewardType::shopGemRewardCD) + "_com.zunbo.lanewar";

class AdCooldownTest : public support::EngineTest {
 protected:
  AdCooldownHelper helper_;
};

TEST_F(AdCooldownTest, AKeyNeverAssignedReadsMinusOne) {
  EXPECT_EQ(helper_.GetCooldown(kRetry), -1);
  helper_.AssignData(engine::Json{{kShopGem, 0}});
  EXPECT_EQ(helper_.GetCooldown(kRetry), -1);
  EXPECT_EQ(helper_.GetCooldown(kShopGem), 0);
}

TEST_F(AdCooldownTest, ThreeSecondsCountThreeTwoOneZeroAndTheLoopEnds) {
  helper_.AssignData(engine::Json{{kRetry, 3}});
  EXPECT_TRUE(helper_.IsCounting());
  const int expected[] = {3, 2, 1, 0};
  for (int second = 0; second < 4; ++second) {
    SCOPED_TRACE(second);
    EXPECT_EQ(helper_.GetCooldown(kRetry), expected[second]);
    RunFor(second == 0 ? 1.5 : 1.0);  // read half-way between ticks
  }
  EXPECT_FALSE(helper_.IsCounting());
  RunFor(2.0);
  EXPECT_EQ(helper_.GetCooldown(kRetry), 0) << "values at 0 are never changed";
}

TEST_F(AdCooldownTest, TicksFallOnWholeRealSeconds) {
  helper_.AssignData(engine::Json{{kRetry, 5}});
  RunFor(0.95);
  EXPECT_EQ(helper_.GetCooldown(kRetry), 5);
  RunFor(0.1);
  EXPECT_EQ(helper_.GetCooldown(kRetry), 4);
}

TEST_F(AdCooldownTest, AnAssignmentDuringCountingReplacesTheValueWithoutASecondLoop) {
  helper_.AssignData(engine::Json{{kRetry, 5}, {kShopGem, 2}});
  RunFor(1.5);
  ASSERT_EQ(helper_.GetCooldown(kRetry), 4);
  const engine::CancellationTokenSource* loopSource = helper_.cancellationTokenSource.get();

  helper_.AssignData(engine::Json{{kRetry, 10}});
  EXPECT_EQ(helper_.cancellationTokenSource.get(), loopSource) << "no new loop was started";
  EXPECT_EQ(helper_.GetCooldown(kRetry), 10);
  EXPECT_EQ(helper_.GetCooldown(kShopGem), 1) << "keys absent from the object keep their entries";
  RunFor(1.0);
  EXPECT_EQ(helper_.GetCooldown(kRetry), 9) << "one decrement a second, so one loop";
  EXPECT_EQ(helper_.GetCooldown(kShopGem), 0);
}

TEST_F(AdCooldownTest, OnlyZeroValuesWhileIdleStartALoopThatEndsAtOnce) {
  helper_.AssignData(engine::Json{{kRetry, 0}, {kShopGem, -4}});
  EXPECT_TRUE(helper_.updateTask.Valid());
  EXPECT_FALSE(helper_.IsCounting());
  RunFor(1.5);
  EXPECT_EQ(helper_.GetCooldown(kShopGem), -4);
}

TEST_F(AdCooldownTest, AssigningAfterTheLoopEndedStartsANewOne) {
  helper_.AssignData(engine::Json{{kRetry, 1}});
  RunFor(1.5);
  ASSERT_FALSE(helper_.IsCounting());
  helper_.AssignData(engine::Json{{kRetry, 2}});
  EXPECT_TRUE(helper_.IsCounting());
  RunFor(2.0);
  EXPECT_EQ(helper_.GetCooldown(kRetry), 0);
}

TEST_F(AdCooldownTest, TheCountdownKeepsItsPaceAtDoubleSpeedAndWhilePaused) {
  for (float scale : {2.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    engine::Time::SetTimeScale(scale);
    helper_.AssignData(engine::Json{{kRetry, 4}});
    RunFor(2.5);
    EXPECT_EQ(helper_.GetCooldown(kRetry), 2);
    RunFor(2.0);
    EXPECT_EQ(helper_.GetCooldown(kRetry), 0);
  }
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AdCooldownTest, StartingAnotherLoopCancelsThePreviousOne) {
  helper_.AssignData(engine::Json{{kRetry, 10}});
  RunFor(0.5);
  helper_.StartCooldownUpdate();
  RunFor(3.0);
  EXPECT_EQ(helper_.GetCooldown(kRetry), 7) << "two live loops would have counted twice as fast";
}

TEST_F(AdCooldownTest, AMemberThatIsNotAnIntegerStopsTheAssignmentThere) {
  const engine::Json info = engine::Json::parse(R"({"a_pkg": 5, "b_pkg": "12", "c_pkg": "soon", "d_pkg": 7})");
  EXPECT_THROW(helper_.AssignData(info), std::invalid_argument);
  EXPECT_EQ(helper_.GetCooldown("a_pkg"), 5);
  EXPECT_EQ(helper_.GetCooldown("b_pkg"), 12) << "decimal text reads as its number";
  EXPECT_EQ(helper_.GetCooldown("c_pkg"), -1);
  EXPECT_EQ(helper_.GetCooldown("d_pkg"), -1);
  EXPECT_FALSE(helper_.updateTask.Valid()) << "no loop is started by a failed assignment";

  EXPECT_THROW(helper_.AssignData(engine::Json::array({1, 2})), std::invalid_argument);
  for (const char* bad : {R"({"x": 1.5})", R"({"x": null})", R"({"x": {}})", R"({"x": 99999999999})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(helper_.AssignData(engine::Json::parse(bad)), std::invalid_argument);
  }
}

TEST_F(AdCooldownTest, ATableDestroyedWhileCountingLeavesTheLoopHarmless) {
  auto helper = std::make_unique<AdCooldownHelper>();
  helper->AssignData(engine::Json{{kRetry, 5}});
  RunFor(1.2);
  helper.reset();
  Frames(1);  // the cancelled wait ends and the loop returns without touching the freed table
  EXPECT_EQ(engine::Scheduler::Count(), 0u);
}

}  // namespace
}  // namespace zunbo
