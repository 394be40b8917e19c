#include "game/sim/sim_options.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace game {
namespace {

constexpr const char* kUsage = R"(usage: lanewar-sim [options]
Plays whole battles of the real game headless on the offline server and prints one line per battle.

  --stage N        map level to start at, counting from 0 (default 0: the first stage)
  --age A          player's age (default 1)
  --food F         food upgrade level (default 0)
  --hp H           base HP upgrade level (default 0)
  --research R     researches bought (default 0)
  --coins C        coins (default 0)
  --gems G         gems (default 0)
  --units K        unit kinds of the age unlocked, from the first (default 1)
  --battles K      battles to play (default 1; with --until-lose or --keep-going the most to
                   play, default 1000)
  --until-lose     keep playing the next stages until the first defeat
  --keep-going     replay a lost stage and play on until a win ends the cycle of stages
                   (not together with --until-lose)
  --spend P        none | sensible (default none): between battles the sensible player evolves
                   when the next age is affordable, else unlocks the next unit, else buys the
                   cheaper of food and base HP, while anything is affordable; gems go to research
  --policy P       idle | cheapest | greedy | random (default greedy)
  --seed S         seed of the game's random numbers (default 1)
  --seeds A-B      sweep: plays the set-up once for every seed from A to B (at most 10000 seeds),
                   each in its own process, and prints per stage the battles, the win rate and
                   the median battle length in game seconds (not together with --seed)
  --jobs N         worker processes of a sweep at the same time, 1 to 256 (default 1); the
                   summary does not depend on it
  --max-seconds T  game seconds after which the player leaves a battle (default 1200)
  --frame S        seconds of one headless frame, 0.005 to 0.1 (default 0.02: one physics step)
  --json           one JSON object per battle (for a sweep: one summary object)
  --help           this text
)";

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
  out = value;
  return true;
}

/// Reads a whole number that fits a seed.
bool ParseSeed(std::string_view text, std::uint64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

/// Reads "FIRST-LAST" into the sweep's seeds; the error message when it is malformed or too long.
std::string ParseSeedRange(const std::string& value, SimOptions& options) {
  const auto dash = value.find('-');
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  if (dash == std::string::npos || !ParseSeed(std::string_view(value).substr(0, dash), first) ||
      !ParseSeed(std::string_view(value).substr(dash + 1), last))
    return "--seeds needs FIRST-LAST, two whole numbers, not \"" + value + "\"";
  if (first > last) return "--seeds needs FIRST <= LAST, not \"" + value + "\"";
  if (last - first >= SimOptions::kMaxSweepSeeds)
    return "--seeds " + value + " asks for more than " + std::to_string(SimOptions::kMaxSweepSeeds) + " seeds";
  options.sweep = true;
  options.seedFirst = first;
  options.seedLast = last;
  return {};
}

/// Sets `out` to the value named `name`; false when there is none.
template <class Value>
bool Named(const std::map<std::string, Value>& names, const std::string& name, Value& out) {
  auto it = names.find(name);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

std::string SimOptions::Usage() { return kUsage; }

const char* SimOptions::SpendName(SimSpend spend) {
  switch (spend) {
    case SimSpend::None: return "none";
    case SimSpend::Sensible: return "sensible";
  }
  return "?";
}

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
  using Fail = engine::Result<SimOptions>;
  SimOptions options;
  bool battlesGiven = false;
  bool seedGiven = false;
  bool jobsGiven = false;
  struct IntOption {
    long long min, max;
    std::function<void(SimOptions&, long long)> set;
  };
  const std::map<std::string, IntOption> ints{
      {"--stage", {0, 1000000, [](SimOptions& o, long long v) { o.stage = int(v); }}},
      {"--age", {1, 100, [](SimOptions& o, long long v) { o.age = int(v); }}},
      {"--food", {0, 1000, [](SimOptions& o, long long v) { o.food = int(v); }}},
      {"--hp", {0, 1000, [](SimOptions& o, long long v) { o.hp = int(v); }}},
      {"--research", {0, 100000, [](SimOptions& o, long long v) { o.research = int(v); }}},
      {"--coins", {0, 2000000000, [](SimOptions& o, long long v) { o.coins = int(v); }}},
      {"--gems", {0, 2000000000, [](SimOptions& o, long long v) { o.gems = int(v); }}},
      {"--units", {1, 100, [](SimOptions& o, long long v) { o.units = int(v); }}},
      {"--battles", {1, 1000000, [](SimOptions& o, long long v) { o.battles = int(v); }}},
      {"--max-seconds", {1, 100000, [](SimOptions& o, long long v) { o.maxSeconds = double(v); }}},
      {"--jobs", {1, SimOptions::kMaxJobs, [](SimOptions& o, long long v) { o.jobs = int(v); }}},
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--until-lose") {
      options.untilLose = true;
    } else if (arg == "--keep-going") {
      options.keepGoing = true;
    } else if (arg == "--policy" || arg == "--spend" || arg == "--seed" || arg == "--seeds" || arg == "--frame" ||
               ints.count(arg)) {
      if (i + 1 >= args.size()) return Fail::Fail(arg + " needs a value");
      const std::string& value = args[++i];
      if (arg == "--policy") {
        static const std::map<std::string, SimPolicy> kPolicies{{"idle", SimPolicy::Idle},
                                                                {"cheapest", SimPolicy::Cheapest},
                                                                {"greedy", SimPolicy::Greedy},
                                                                {"random", SimPolicy::Random}};
        if (!Named(kPolicies, value, options.policy)) return Fail::Fail("unknown policy \"" + value + "\"");
      } else if (arg == "--spend") {
        static const std::map<std::string, SimSpend> kSpends{{"none", SimSpend::None},
                                                             {"sensible", SimSpend::Sensible}};
        if (!Named(kSpends, value, options.spend)) return Fail::Fail("unknown spending \"" + value + "\"");
      } else if (arg == "--frame") {
        double seconds = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        if (error != std::errc() || end != value.data() + value.size() || !(seconds >= 0.005 && seconds <= 0.1))
          return Fail::Fail("--frame needs seconds from 0.005 to 0.1, not \"" + value + "\"");
        options.frameSeconds = seconds;
      } else if (arg == "--seed") {
        if (!ParseSeed(value, options.seed)) return Fail::Fail("--seed needs a whole number, not \"" + value + "\"");
        seedGiven = true;
      } else if (arg == "--seeds") {
        if (std::string error = ParseSeedRange(value, options); !error.empty()) return Fail::Fail(error);
      } else {
        const IntOption& option = ints.at(arg);
        long long parsed = 0;
        if (!ParseInt(value, option.min, option.max, parsed))
          return Fail::Fail(arg + " needs a whole number from " + std::to_string(option.min) + " to " +
                            std::to_string(option.max) + ", not \"" + value + "\"");
        option.set(options, parsed);
        if (arg == "--battles") battlesGiven = true;
        if (arg == "--jobs") jobsGiven = true;
      }
    } else {
      return Fail::Fail("unknown option \"" + arg + "\"");
    }
  }
  if (options.untilLose && options.keepGoing)
    return Fail::Fail("--until-lose and --keep-going exclude each other (one stops at a defeat, the other replays it)");
  if (options.sweep && seedGiven)
    return Fail::Fail("--seeds and --seed exclude each other (a sweep gives every run its own seed)");
  if (jobsGiven && !options.sweep) return Fail::Fail("--jobs needs --seeds (only a sweep runs workers)");
  if ((options.untilLose || options.keepGoing) && !battlesGiven) options.battles = 1000;
  return engine::Result<SimOptions>::Ok(options);
}

}  // namespace game
