// The simulator's command line: spending, keep-going and the refusals.
#include "game/sim/sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Feeds argument lists to SimOptions::Parse and compares the options or the error text with a
// table of cases. Every test loops over its own rows, and SCOPED_TRACE prints the arguments of the
// row that failed. The result has to be checked for success before value() or error() is read from
// it. The last test hands in its own SimLimits, so the ranges it expects do not depend on the
// loaded game tables.
TEST(SimOptions, ReadsTheSpendingAndHowLongToPlay) {
  struct Case {
    std::vector<std::string> args;
    SimSpend spend;
    bool keepGoing;
    bool untilLose;
    int battles;
  };
  // The default number of battles depends on the mode: 1 for a plain run, 1000 with --keep-going
  // or --until-lose. An explicit --battles overrides it wherever it stands, as the row with 300
  // before --keep-going shows.
  const std::vector<Case> cases{
      {{}, SimSpend::None, false, false, 1},
      {{"--spend", "none"}, SimSpend::None, false, false, 1},
      {{"--spend", "sensible", "--battles", "5"}, SimSpend::Sensible, false, false, 5},
      {{"--keep-going"}, SimSpend::None, true, false, 1000},
      {{"--battles", "300", "--keep-going", "--spend", "sensible"}, SimSpend::Sensible, true, false, 300},
      {{"--until-lose"}, SimSpend::None, false, true, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto options = SimOptions::Parse(c.args);
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options.value().spend, c.spend);
    EXPECT_EQ(options.value().keepGoing, c.keepGoing);
    EXPECT_EQ(options.value().untilLose, c.untilLose);
    EXPECT_EQ(options.value().battles, c.battles);
  }
}

TEST(SimOptions, ReadsASweepOfSeeds) {
  struct Case {
    std::vector<std::string> args;
    std::uint64_t first, last;
    int jobs;
  };
  // Both ends of a range count, so 7-7 is a single seed and 0-9999 is exactly 10000 seeds, the
  // most a sweep takes. The last row uses the largest 64-bit unsigned value for both ends, where a
  // loop or a count that relies on last + 1 would wrap to 0. Without --jobs there is one worker.
  const std::vector<Case> cases{
      {{"--seeds", "1-64", "--jobs", "8"}, 1, 64, 8},
      {{"--seeds", "7-7"}, 7, 7, 1},
      {{"--jobs", "256", "--seeds", "0-9999"}, 0, 9999, 256},
      {{"--seeds", "18446744073709551615-18446744073709551615"}, 18446744073709551615u, 18446744073709551615u, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto options = SimOptions::Parse(c.args);
    ASSERT_TRUE(options) << options.error();
    EXPECT_TRUE(options.value().sweep);
    EXPECT_EQ(options.value().seedFirst, c.first);
    EXPECT_EQ(options.value().seedLast, c.last);
    EXPECT_EQ(options.value().jobs, c.jobs);
  }
  EXPECT_FALSE(SimOptions::Parse({"--seed", "3"}).value().sweep);
}

TEST(SimOptions, RefusesWhatItCannotPlayWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Options that exclude each other are refused in either order. 1-10001 is one seed too many.
  // 0-18446744073709551615 holds 2^64 seeds, and a 64-bit count of last - first + 1 would wrap to
  // 0 and slip under the limit. 99999999999999999999 does not fit in 64 bits, so it is refused as
  // not being a whole number.
  const std::vector<Case> cases{
      {{"--spend"}, "--spend needs a value"},
      {{"--spend", "lavish"}, "--spend needs one of none, sensible, not \"lavish\""},
      {{"--spend", "Sensible"}, "--spend needs one of none, sensible, not \"Sensible\""},
      {{"--keep-going", "--until-lose"}, "--until-lose and --keep-going exclude each other"},
      {{"--until-lose", "--battles", "9", "--keep-going"}, "--until-lose and --keep-going exclude each other"},
      {{"--keep-going", "--battles", "0"}, "--battles needs a whole number from 1 to 1000000, not \"0\""},
      {{"--seeds"}, "--seeds needs a value"},
      {{"--seeds", "5"}, "--seeds needs FIRST-LAST, two whole numbers, not \"5\""},
      {{"--seeds", "1-"}, "--seeds needs FIRST-LAST, two whole numbers, not \"1-\""},
      {{"--seeds", "-1-3"}, "--seeds needs FIRST-LAST, two whole numbers, not \"-1-3\""},
      {{"--seeds", "1-3x"}, "--seeds needs FIRST-LAST, two whole numbers, not \"1-3x\""},
      {{"--seeds", "1-99999999999999999999"}, "--seeds needs FIRST-LAST, two whole numbers"},
      {{"--seeds", "9-3"}, "--seeds needs FIRST <= LAST, not \"9-3\""},
      {{"--seeds", "1-10001"}, "--seeds 1-10001 asks for more than 10000 seeds"},
      {{"--seeds", "0-18446744073709551615"}, "asks for more than 10000 seeds"},
      {{"--seeds", "1-3", "--seed", "2"}, "--seeds and --seed exclude each other"},
      {{"--seed", "2", "--seeds", "1-3"}, "--seeds and --seed exclude each other"},
      {{"--seeds", "1-3", "--jobs", "0"}, "--jobs needs a whole number from 1 to 256, not \"0\""},
      {{"--seeds", "1-3", "--jobs", "257"}, "--jobs needs a whole number from 1 to 256, not \"257\""},
      {{"--seeds", "1-3", "--jobs", "two"}, "--jobs needs a whole number from 1 to 256"},
      {{"--jobs", "4"}, "--jobs needs --seeds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto options = SimOptions::Parse(c.args);
    ASSERT_FALSE(options);
    // The expected text only has to occur in the error, which lets a row give just the telling
    // part of a long message.
    EXPECT_NE(options.error().find(c.message), std::string::npos) << options.error();
  }
}

TEST(SimOptions, HoldsTheSetUpToTheLimitsOfTheGameTables) {
  SimLimits limits;
  limits.ages = 5;
  limits.upgradeLevel = 10;
  limits.unitsOfAge = {3, 3, 4, 3, 3};
  struct Case {
    std::vector<std::string> args;
    std::string error;  // empty: taken
  };
  // --units is held to two ranges. 9 exceeds the largest count of any age, 4, and is refused with
  // that range; 4 passes it but fails for age 1, the age used when none is given. An --age that
  // follows --units still decides, so the second check has to wait until all arguments are read.
  // NaN compares false with both bounds, so a test for "below or above" alone would let it
  // through.
  const std::vector<Case> cases{
      {{"--age", "5", "--food", "10", "--hp", "10", "--units", "3"}, ""},
      {{"--age", "1", "--food", "0", "--hp", "0", "--units", "1"}, ""},
      {{"--age", "3", "--units", "4"}, ""},
      {{"--age", "6"}, "--age needs a whole number from 1 to 5, not \"6\""},
      {{"--age", "0"}, "--age needs a whole number from 1 to 5, not \"0\""},
      {{"--food", "11"}, "--food needs a whole number from 0 to 10, not \"11\""},
      {{"--hp", "-1"}, "--hp needs a whole number from 0 to 10, not \"-1\""},
      {{"--units", "9"}, "--units needs a whole number from 1 to 4, not \"9\""},
      {{"--units", "4"}, "--units needs a whole number from 1 to 3 (the unit kinds of age 1), not \"4\""},
      {{"--units", "4", "--age", "5"}, "--units needs a whole number from 1 to 3 (the unit kinds of age 5), not \"4\""},
      {{"--max-seconds", "0.5"}, "--max-seconds needs a number from 1 to 100000, not \"0.5\""},
      {{"--frame", "nan"}, "--frame needs a number from 0.005 to 0.1, not \"nan\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto options = SimOptions::Parse(c.args, limits);
    EXPECT_EQ(options.ok() ? "" : options.error(), c.error);
  }
  // The rows above only show that such a set-up is accepted. This one reads the stored values,
  // with food and hp different so that a mix-up between them shows.
  const auto taken = SimOptions::Parse({"--age", "5", "--food", "10", "--hp", "9", "--units", "3"}, limits);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken.value().age, 5);
  EXPECT_EQ(taken.value().food, 10);
  EXPECT_EQ(taken.value().hp, 9);
  EXPECT_EQ(taken.value().units, 3);
}

}  // namespace
}  // namespace game
