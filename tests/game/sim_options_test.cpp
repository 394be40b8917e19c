// The simulator's command line: spending, keep-going and the refusals.
#include "game/sim/sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Without arguments a run is one battle with no spending. Either long-play flag raises the default
// count to 1000, but an explicit --battles wins wherever it stands: 300 given before --keep-going
// stays 300.
TEST(SimOptions, ReadsTheSpendingAndHowLongToPlay) {
  struct Case {
    std::vector<std::string> args;
    SimSpend spend;
    bool keepGoing;
    bool untilLose;
    int battles;
  };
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
    // Stops before value() is read from a failed parse, and prints the reason for the refusal.
    ASSERT_TRUE(options) << options.error();
    EXPECT_EQ(options.value().spend, c.spend);
    EXPECT_EQ(options.value().keepGoing, c.keepGoing);
    EXPECT_EQ(options.value().untilLose, c.untilLose);
    EXPECT_EQ(options.value().battles, c.battles);
  }
}

TEST(SimOptions, RefusesWhatItCannotPlayWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Names match by case, so "Sensible" is refused although "sensible" is accepted. The two
  // long-play flags exclude each other in either order, even with another option between them.
  // Zero lies just below the allowed range of 1 to 1000000.
  const std::vector<Case> cases{
      {{"--spend"}, "--spend needs a value"},
      {{"--spend", "lavish"}, "unknown spending \"lavish\""},
      {{"--spend", "Sensible"}, "unknown spending \"Sensible\""},
      {{"--keep-going", "--until-lose"}, "--until-lose and --keep-going exclude each other"},
      {{"--until-lose", "--battles", "9", "--keep-going"}, "--until-lose and --keep-going exclude each other"},
      {{"--keep-going", "--battles", "0"}, "--battles needs a whole number from 1 to 1000000, not \"0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    auto options = SimOptions::Parse(c.args);
    ASSERT_FALSE(options);
    // Looks for the message inside the error, so the text may carry more around it.
    EXPECT_NE(options.error().find(c.message), std::string::npos) << options.error();
  }
}

}  // namespace
}  // namespace game
