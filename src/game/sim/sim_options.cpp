/*
 * Turns command-line arguments into `SimOptions` and writes the matching help. Both uses go
 * through `Table`, so the ranges that are enforced and those that are printed come from the same
 * limits. `Parse` lets the parser check each value by itself and then applies the rules that
 * involve several options. A limit of 0, left by a table that was not read, is replaced with a
 * broad bound instead of refusing every value.
 */
#include "game/sim/sim_options.h"

#include <algorithm>

#include "engine/cli/arg_parser.h"

namespace game {
namespace {

constexpr const char* kIntro = R"(usage: lanewar-sim [options]
Plays whole battles of the real game headless on the offline server and prints one line per battle.

)";

/// Bounds for a table's limit that could not be read.
constexpr int kBroadAge = 100;
constexpr int kBroadUpgradeLevel = 1000;
constexpr int kBroadUnits = 100;

/// `limit`, or `broad` when the table was not read.
int Bound(int limit, int broad) { return limit > 0 ? limit : broad; }

/// How many units the help offers: the count when every age has as many, else the age's own.
std::string UnitsRange(const SimLimits& limits, int most) {
  // Counts of 3, 3 and 3 print "3", while 3, 4 and 4 print the words, since 4 would be wrong for
  // the first age. An empty list counts as all equal, so the broad bound is printed.
  const bool same = std::ranges::all_of(limits.unitsOfAge, [most](int n) { return n == most; });
  return same ? std::to_string(most) : "the kinds the age has";
}

/// The option table, writing into `o`.
engine::ArgParser Table(SimOptions& o, const SimLimits& limits) {
  // The parser writes through references into `o`, and the callbacks below capture it too, so `o`
  // must outlive the returned parser.
  const int ages = Bound(limits.ages, kBroadAge);
  const int levels = Bound(limits.upgradeLevel, kBroadUpgradeLevel);
  // The empty case is tested first because `max_element` would return the end iterator, which must
  // not be dereferenced.
  const int units = limits.unitsOfAge.empty() ? kBroadUnits
                                              : Bound(*std::ranges::max_element(limits.unitsOfAge), kBroadUnits);
  const std::string levelRange = ", 0 to " + std::to_string(levels) + " (default 0)";
  // The order of both lists must follow the enums. `Choice` hands back an index that is cast
  // straight to the enum value: "greedy" is index 2, which is `SimPolicy::Greedy`.
  std::vector<std::string> policies, spends;
  for (SimPolicy p : {SimPolicy::Idle, SimPolicy::Cheapest, SimPolicy::Greedy, SimPolicy::Random})
    policies.emplace_back(SimOptions::PolicyName(p));
  for (SimSpend s : {SimSpend::None, SimSpend::Sensible}) spends.emplace_back(SimOptions::SpendName(s));
  engine::ArgParser parser("lanewar-sim");
  // The defaults named in these texts are typed by hand, while the real ones are the initial
  // values in `SimOptions` and the 1000 battles set in `Parse`. Change them together. The coin and
  // gem maximum of 2000000000 still fits a 32-bit `int`.
  parser
      .Integer("--stage", "N", "map level to start at, counting from 0 (default 0: the first stage)", o.stage, 0,
               1000000)
      .Integer("--age", "A", "player's age, 1 to " + std::to_string(ages) + " (default 1)", o.age, 1, ages)
      .Integer("--food", "F", "food upgrade level" + levelRange, o.food, 0, levels)
      .Integer("--hp", "H", "base HP upgrade level" + levelRange, o.hp, 0, levels)
      .Integer("--research", "R", "researches bought (default 0)", o.research, 0, 100000)
      .Integer("--coins", "C", "coins (default 0)", o.coins, 0, 2000000000)
      .Integer("--gems", "G", "gems (default 0)", o.gems, 0, 2000000000)
      .Integer("--units", "K",
               "unit kinds of the age unlocked, from the first, 1 to " + UnitsRange(limits, units) + "\n(default 1)",
               o.units, 1, units)
      .Integer("--battles", "K",
               "battles to play (default 1; with --until-lose or --keep-going the most to\nplay, default 1000)",
               o.battles, 1, 1000000)
      .Flag("--until-lose", "keep playing the next stages until the first defeat", o.untilLose)
      .Flag("--keep-going",
            "replay a lost stage and play on until a win ends the cycle of stages\n(not together with --until-lose)",
            o.keepGoing)
      .Choice("--spend", "P",
              "none | sensible (default none): between battles the sensible player evolves\n"
              "when the next age is affordable, else unlocks the next unit, else buys the\n"
              "cheaper of food and base HP, while anything is affordable; gems go to research",
              spends, [&o](std::size_t i) { o.spend = static_cast<SimSpend>(i); })
      .Choice("--policy", "P", "idle | cheapest | greedy | random (default greedy)", policies,
              [&o](std::size_t i) { o.policy = static_cast<SimPolicy>(i); })
      .Integer("--seed", "S", "seed of the game's random numbers (default 1)", o.seed, std::uint64_t{0},
               ~std::uint64_t{0})
      .Range("--seeds", "A-B",
             "sweep: plays the set-up once for every seed from A to B (at most " +
                 std::to_string(SimOptions::kMaxSweepSeeds) +
                 " seeds),\neach in its own process, and prints per stage the battles, the win rate and\n"
                 "the median battle length in game seconds (not together with --seed)",
             o.seedFirst, o.seedLast, std::uint64_t{0}, ~std::uint64_t{0})
      .Integer("--jobs", "N",
               "worker processes of a sweep at the same time, 1 to " + std::to_string(SimOptions::kMaxJobs) +
                   " (default 1); the\nsummary does not depend on it",
               o.jobs, 1, SimOptions::kMaxJobs)
      .Real("--max-seconds", "T", "game seconds after which the player leaves a battle, 1 to 100000\n(default 1200)",
            o.maxSeconds, 1, 100000)
      .Real("--frame", "S", "seconds of one headless frame, 0.005 to 0.1 (default 0.02: one physics step)",
            o.frameSeconds, 0.005, 0.1)
      .Flag("--json", "one JSON object per battle (for a sweep: one summary object)", o.json)
      .Flag("--help", "this text", o.help)
      .Alias("-h");
  return parser;
}

}  // namespace

std::string SimOptions::Usage() {
  // Nothing is parsed here; the table only needs an object to refer to.
  SimOptions scratch;
  return kIntro + Table(scratch, SimLimits::FromTables()).Help(19);
}

const char* SimOptions::SpendName(SimSpend spend) {
  switch (spend) {
    case SimSpend::None: return "none";
    case SimSpend::Sensible: return "sensible";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// `Table` takes its accepted words from here, so changing a name changes the command line; the
// help text of `--policy` repeats the names and must follow.
const char* SimOptions::PolicyName(SimPolicy policy) {
  switch (policy) {
    case SimPolicy::Idle: return "idle";
    case SimPolicy::Cheapest: return "cheapest";
    case SimPolicy::Greedy: return "greedy";
    case SimPolicy::Random: return "random";
  }
  return "?";
}

engine::Result<SimOptions> SimOptions::Parse(const std::vector<std::string>& args) {
  // The tables are read at the time of the call, so they should be loaded before it if their
  // ranges are to apply.
  return Parse(args, SimLimits::FromTables());
}

engine::Result<SimOptions> SimOptions::Parse(const std::vector<std::string>& args, const SimLimits& limits) {
  using Fail = engine::Result<SimOptions>;
  SimOptions options;
  engine::ArgParser parser = Table(options, limits);
  // The unit check has to wait until all arguments are read, as `--age` may follow `--units`. If
  // age 1 has 3 kinds and another age 4, `--units 4` passes the table's bound but is refused for
  // age 1. An age without a known count keeps the table's bound.
  if (auto parsed = parser.Parse(args); !parsed) return Fail::Fail(parsed.error());
  // The age's own unit count; the table bound is the most any age has.
  if (const int units = limits.UnitsOf(options.age); units > 0 && options.units > units)
    return Fail::Fail(engine::ArgParser::Refusal(
        "--units",
        engine::ArgParser::IntegerNeed(1, units) + " (the unit kinds of age " + std::to_string(options.age) + ")",
        std::to_string(options.units)));
  // Asks whether the option was given, because the default seeds 1 to 1 look just like a sweep of
  // one seed.
  options.sweep = parser.Given("--seeds");
  // The difference is one less than the number of seeds, hence `>=`: 1-10000 gives 9999 and
  // passes, 1-10001 gives 10000 and fails. Adding one to get the count would wrap to 0 for the
  // full 64-bit range.
  if (options.sweep && options.seedLast - options.seedFirst >= kMaxSweepSeeds)
    return Fail::Fail("--seeds " + std::to_string(options.seedFirst) + "-" + std::to_string(options.seedLast) +
                      " asks for more than " + std::to_string(kMaxSweepSeeds) + " seeds");
  if (options.untilLose && options.keepGoing)
    return Fail::Fail("--until-lose and --keep-going exclude each other (one stops at a defeat, the other replays it)");
  // An explicit `--seed 1` is refused too, although it equals the default.
  if (options.sweep && parser.Given("--seed"))
    return Fail::Fail("--seeds and --seed exclude each other (a sweep gives every run its own seed)");
  if (parser.Given("--jobs") && !options.sweep) return Fail::Fail("--jobs needs --seeds (only a sweep runs workers)");
  // Raises the default only: `--until-lose` alone plays up to 1000 battles, while `--until-lose
  // --battles 1` still plays one.
  if ((options.untilLose || options.keepGoing) && !parser.Given("--battles")) options.battles = 1000;
  return engine::Result<SimOptions>::Ok(options);
}

}  // namespace game
