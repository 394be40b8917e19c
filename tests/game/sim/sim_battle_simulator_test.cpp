// The battle simulator on the real scenes: who wins the first stage, reproducible runs, the
// command line.
#include "game/sim/battle_simulator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/masterdata/evolution_data.h"

namespace game {
namespace {

// Runs the simulator through its command-line entry point and checks the exit code, the output and
// the error text together. RunSim captures both streams in memory, and JsonLines turns the
// captured output into one JSON value per line, so a test can count the battles and read their
// members. One test builds a BattleSimulator directly instead, where Boot has to succeed before
// PlayBattle is called. Another fills in a BattleRecord by hand, which pins the exact text without
// playing anything.
struct Output {
  int code;
  std::string out;
  std::string err;
};

Output RunSim(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = BattleSimulator::Main(args, out, err);
  return {code, out.str(), err.str()};
}

// A newline at the end of the text adds no extra element, because getline fails once nothing is
// left to read. An empty line in the middle would still go to the parser.
std::vector<engine::Json> JsonLines(const std::string& text) {
  std::vector<engine::Json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(engine::Json::parse(line));
  return lines;
}

TEST(BattleSimulator, AnIdlePlayerLosesTheFirstStageAndAGreedyOneWinsIt) {
  const Output idle = RunSim({"--policy", "idle", "--json"});
  ASSERT_EQ(idle.code, 0) << idle.err;
  const auto lost = JsonLines(idle.out);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0]["stage"], 0);
  EXPECT_EQ(lost[0]["result"], "lose");
  EXPECT_EQ(lost[0]["sent"], 0);
  // The player sent nothing, so this is what shows that a battle really ran and was lost to an
  // active enemy.
  EXPECT_GT(lost[0]["enemySent"].get<int>(), 0);
  EXPECT_EQ(lost[0]["reward"], 0);  // no kills, no share of the reward

  const Output greedy = RunSim({"--policy", "greedy", "--json"});
  ASSERT_EQ(greedy.code, 0) << greedy.err;
  const auto won = JsonLines(greedy.out);
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0]["result"], "win");
  EXPECT_GT(won[0]["sent"].get<int>(), 0);
  EXPECT_GT(won[0]["kills"].get<int>(), 0);
  EXPECT_GT(won[0]["reward"].get<int>(), 0);
  EXPECT_EQ(won[0]["coins"], won[0]["reward"]);  // collected on continue
  const std::vector<std::string> members{"stage", "result", "seconds", "sent", "enemySent", "kills", "reward",
                                         "coins", "age",    "food",    "hp",   "research",  "units"};
  // The keys are compared as an ordered list, so two swapped members fail the test just as a
  // missing or an added one does.
  std::vector<std::string> keys;
  for (const auto& item : won[0].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, members);
}

TEST(BattleSimulator, TheSameSeedGivesTheSameBattles) {
  const std::vector<std::string> args{"--policy", "random", "--seed", "7", "--battles", "3", "--json"};
  const Output first = RunSim(args);
  const Output second = RunSim(args);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(JsonLines(first.out).size(), 3u);
  // Both runs happen in the same process and their raw text is compared. State left over from the
  // first run that changed a battle would show up here, and so would a random draw that does not
  // come from the seed.
  EXPECT_EQ(first.out, second.out);
}

TEST(BattleSimulator, UntilLoseGoesThroughTheStagesAndStopsAtTheFirstDefeat) {
  const Output run = RunSim({"--policy", "greedy", "--until-lose", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto battles = JsonLines(run.out);
  ASSERT_GE(battles.size(), 2u);
  // The bound leaves out the last battle, which has to be the defeat. With three battles the loop
  // checks 0 and 1 as wins of stages 0 and 1. The size check above guarantees at least one win to
  // look at and makes back() valid.
  for (std::size_t i = 0; i + 1 < battles.size(); ++i) {
    EXPECT_EQ(battles[i]["result"], "win") << i;
    EXPECT_EQ(battles[i]["stage"], static_cast<int>(i));
  }
  EXPECT_EQ(battles.back()["result"], "lose");
  // Coins add up over the run.
  EXPECT_GT(battles.back()["coins"].get<int>(), battles.front()["coins"].get<int>());
}

TEST(BattleSimulator, ThePlayerSetUpChoosesTheStage) {
  BattleSimulator simulator([] {
    SimOptions options;
    options.stage = 4;
    options.age = 2;
    options.units = 3;
    options.coins = 50;
    options.policy = SimPolicy::Idle;
    return options;
  }());
  ASSERT_TRUE(simulator.Boot());
  auto battle = simulator.PlayBattle();
  ASSERT_TRUE(battle) << battle.error();
  EXPECT_EQ(battle.value().stage, 4);
  EXPECT_FALSE(battle.value().win);
  // An idle defeat earns no reward, so the 50 coins from the options are exactly what is left.
  EXPECT_EQ(battle.value().coins, 50);
}

TEST(BattleSimulator, APlayerOutOfTimeLeavesThroughTheSettingsPopupAndLoses) {
  const Output run = RunSim({"--policy", "greedy", "--max-seconds", "5", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto battles = JsonLines(run.out);
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0]["result"], "lose");
  // Time advances in frames, so a battle need not stop at exactly 5 s. The margin of 0.1 s equals
  // the longest frame that --frame accepts.
  EXPECT_NEAR(battles[0]["seconds"].get<double>(), 5.0, 0.1);
}

TEST(BattleSimulator, UsageErrorsExitWithTwoOnOneLineAndHelpPrintsTheOptions) {
  const EvolutionData* evolution = EvolutionData::Instance();
  ASSERT_NE(evolution, nullptr);
  // The highest age in the expected message comes from the loaded table, not from a constant. With
  // 5 rows the test asks for age 6 and expects "from 1 to 5", which holds as long as the ages run
  // from 1 without a gap.
  const std::string ages = std::to_string(evolution->data.size());
  const std::string past = std::to_string(evolution->data.size() + 1);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"--stage"}, "lanewar-sim: --stage needs a value\n"},
      {{"--stage", "x"}, "lanewar-sim: --stage needs a whole number from 0 to 1000000, not \"x\"\n"},
      {{"--stage", "-1"}, "lanewar-sim: --stage needs a whole number from 0 to 1000000, not \"-1\"\n"},
      {{"--age", past}, "lanewar-sim: --age needs a whole number from 1 to " + ages + ", not \"" + past + "\"\n"},
      {{"--policy", "lazy"}, "lanewar-sim: --policy needs one of idle, cheapest, greedy, random, not \"lazy\"\n"},
      {{"--battles", "0"}, "lanewar-sim: --battles needs a whole number from 1 to 1000000, not \"0\"\n"},
      {{"--seed", "1e3"}, "lanewar-sim: --seed needs a whole number, not \"1e3\"\n"},
      {{"--frame", "0.5"}, "lanewar-sim: --frame needs a number from 0.005 to 0.1, not \"0.5\"\n"},
      {{"--frobnicate"}, "lanewar-sim: unknown option \"--frobnicate\" (see \"lanewar-sim --help\")\n"},
      {{"--json=yes"}, "lanewar-sim: --json takes no value, not \"--json=yes\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Output run = RunSim(c.args);
    EXPECT_EQ(run.code, 2);
    // A usage error must leave the output empty, so that a program reading results from it never
    // takes a message for a battle.
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, c.err);
  }
  const Output help = RunSim({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* option : {"--stage", "--age", "--food", "--hp", "--research", "--coins", "--gems", "--battles",
                             "--until-lose", "--keep-going", "--spend", "--policy", "--seed", "--json"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

TEST(BattleSimulator, TextLinesNameTheOutcome) {
  BattleRecord record;
  record.stage = 3;
  record.win = true;
  record.seconds = 61.237;
  record.sent = 9;
  record.enemySent = 8;
  record.kills = 8;
  record.reward = 250;
  record.coins = 730;
  // The values are age, food, hp, research and units, in that order. Age and units are both 2
  // here, so the texts below would not reveal those two being swapped.
  record.progress = {2, 3, 4, 5, 2};
  EXPECT_EQ(record.ToLine(),
            "stage 3: win after 61.24 s, sent 9, enemy sent 8, kills 8, reward 250, coins 730; "
            "age 2, food 3, hp 4, research 5, units 2");
  EXPECT_EQ(record.ToJson(),
            R"({"stage":3,"result":"win","seconds":61.24,"sent":9,"enemySent":8,"kills":8,"reward":250,"coins":730,)"
            R"("age":2,"food":3,"hp":4,"research":5,"units":2})");
}

}  // namespace
}  // namespace game
