// Sweeps of seeds: the summary per stage, worker processes that fail or crash, and the same
// output whatever the number of workers.
#include "game/sim/sim_sweep.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "game/sim/battle_simulator.h"
#include "game/sim/sweep_summary.h"

namespace game {
namespace {

// Checks sweeps at three levels: the statistics, the arguments a worker gets, and the running and
// reporting of worker processes. Battle writes a one-line JSON record with the members the summary
// needs, so a test can feed SweepSummary directly or play the part of a worker. Run gives one
// result per seed, and Report then writes the summary to one stream and the failures to the other.
// The last test goes through the real command line.
std::string Battle(int stage, bool win, double seconds) {
  return engine::Json{{"stage", stage}, {"result", win ? "win" : "lose"}, {"seconds", seconds}}.dump() + "\n";
}

TEST(SweepSummary, GivesEachStageItsBattlesWinRateAndMedianLength) {
  SweepSummary summary(1, 3);
  ASSERT_TRUE(summary.AddRun(Battle(0, true, 50) + Battle(1, false, 30)));
  ASSERT_TRUE(summary.AddRun(Battle(0, true, 70) + Battle(1, true, 40)));
  ASSERT_TRUE(summary.AddRun(Battle(0, false, 60.004)));
  // Stage 0 has the lengths 50, 60.004 and 70, so its median is the middle one, shown as 60.00.
  // Stage 1 has an even number, so its median is the mean of 30 and 40. The overall median comes
  // from all five lengths, not from the two stage medians.
  EXPECT_EQ(summary.ToText(),
            "seeds 1-3: 3 played, 0 failed\n"
            "stage 0: 3 battles, win rate 66.7% (2 won), median 60.00 s\n"
            "stage 1: 2 battles, win rate 50.0% (1 won), median 35.00 s\n"
            "all stages: 5 battles, win rate 60.0% (3 won), median 50.00 s\n");
  summary.AddFailure(9);
  EXPECT_EQ(summary.ToJson(),
            R"({"seedFirst":1,"seedLast":3,"played":3,"failed":[9],"battles":5,"wins":3,"winRate":0.6,)"
            R"("medianSeconds":50.0,"stages":[{"stage":0,"battles":3,"wins":2,"winRate":0.6667,"medianSeconds":60.0},)"
            R"({"stage":1,"battles":2,"wins":1,"winRate":0.5,"medianSeconds":35.0}]})");
}

TEST(SweepSummary, LeavesOutARunWithALineThatIsNotABattle) {
  const std::vector<std::string> bads{"stage 0: win\n", R"({"stage":0,"result":"draw","seconds":5})",
                                      R"({"stage":-1,"result":"win","seconds":5})", R"({"stage":0,"result":"win"})"};
  for (const std::string& bad : bads) {
    SCOPED_TRACE(bad);
    SweepSummary summary(1, 1);
    // The good line comes first, so a summary that counted lines while reading would already hold
    // one battle. The whole run has to be checked before any of it is added.
    EXPECT_FALSE(summary.AddRun(Battle(0, true, 50) + bad));
    EXPECT_NE(summary.ToText().find("0 played"), std::string::npos);
    EXPECT_NE(summary.ToText().find("all stages: 0 battles"), std::string::npos);
  }
}

TEST(SimSweep, WorkersGetTheSetUpWithTheirOwnSeed) {
  const std::vector<std::string> sweep{"--seeds", "1-9", "--json",    "--policy", "random",
                                       "--jobs",  "4",   "--battles", "2"};
  const std::vector<std::string> worker{"--policy", "random", "--battles", "2", "--seed", "5", "--json"};
  EXPECT_EQ(SimSweep::WorkerArgs(sweep, 5), worker);
  // A worker given the sweep's range again would start a sweep of its own.
  const std::vector<std::string> joined{"--seeds=1-9", "--json",    "--policy", "random",
                                        "--jobs=4",    "--battles", "2",        "--"};
  // In the joined form the value is part of the same argument, so the argument after it must stay.
  // The closing "--" is dropped too, and --seed and --json go at the end as before.
  EXPECT_EQ(SimSweep::WorkerArgs(joined, 5), worker);
}

TEST(SimSweep, AFailingOrCrashingWorkerIsReportedWithItsSeedAndTheRestIsSummedUp) {
  const SimSweep sweep(1, 5, 2);
  // Each call runs in a worker process of its own, so the SIGKILL for seed 2 ends that worker and
  // not the test.
  const auto runs = sweep.Run([](std::uint64_t seed, std::ostream& out, std::ostream& err) {
    switch (seed) {
      case 2: std::raise(SIGKILL); return 0;
      case 3: err << "lanewar-sim: the game did not boot\n"; return 1;
      case 4: out << "not a battle\n"; return 0;
      case 5:  // more than a pipe holds, while other workers run
        // This comes to over 100 kB, so the parent has to read while the worker is still writing,
        // or the worker would block on a full pipe. Every third battle is a win, 1000 of 3000.
        for (int i = 0; i < 3000; ++i) out << Battle(1, i % 3 == 0, 40);
        return 0;
      default: out << Battle(0, true, 50); return 0;
    }
  });
  ASSERT_EQ(runs.size(), 5u);
  // Results stand in seed order, whichever worker finishes first: runs[0] belongs to seed 1.
  EXPECT_TRUE(runs[0].Ok());
  EXPECT_EQ(runs[1].signal, SIGKILL);
  EXPECT_EQ(runs[2].exitCode, 1);
  std::ostringstream out;
  std::ostringstream err;
  // Seed 4 exited with 0 but its output cannot be read, so it counts as failed like seeds 2 and 3.
  // The failures make Report return 1, yet the summary of seeds 1 and 5 is still written.
  EXPECT_EQ(sweep.Report(runs, false, out, err), 1);
  EXPECT_NE(err.str().find("seed 2: killed by signal 9"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("seed 3: exit 1: lanewar-sim: the game did not boot"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("seed 4: unreadable output: not a JSON object: not a battle"), std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(),
            "seeds 1-5: 2 played, 3 failed\n"
            "stage 0: 1 battles, win rate 100.0% (1 won), median 50.00 s\n"
            "stage 1: 3000 battles, win rate 33.3% (1000 won), median 40.00 s\n"
            "all stages: 3001 battles, win rate 33.4% (1001 won), median 40.00 s\n");
}

TEST(SimSweep, TheSummaryOfARealSweepIsTheSameForOneWorkerAndForThree) {
  const auto sweep = [](const char* jobs) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = BattleSimulator::Main({"--seeds", "1-3", "--battles", "2", "--jobs", jobs, "--json"}, out, err);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return out.str();
  };
  const std::string one = sweep("1");
  // The raw text has to match, so the order in which three workers finish must not affect the
  // summary.
  EXPECT_EQ(sweep("3"), one);
  const engine::Json summary = engine::Json::parse(one);
  EXPECT_EQ(summary["played"], 3);
  EXPECT_EQ(summary["battles"], 6);
  ASSERT_EQ(summary["stages"].size(), 2u);  // the greedy player wins the first stage, then plays the second
  for (const auto& stage : summary["stages"]) {
    EXPECT_EQ(stage["battles"], 3);
    EXPECT_GT(stage["medianSeconds"].get<double>(), 0.0);
  }
}

}  // namespace
}  // namespace game
