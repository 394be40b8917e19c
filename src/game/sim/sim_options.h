#pragma once
// What the battle simulator is asked to do: the player's set-up, the policy and how many battles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/result.h"
#include "game/sim/sim_limits.h"

namespace game {

/// How the scripted player spends its meat.
enum class SimPolicy {
  Idle,      ///< sends nothing
  Cheapest,  ///< sends the cheapest unlocked unit whenever it is affordable
  Greedy,    ///< saves for the dearest unlocked unit and sends it whenever it is affordable
  Random,    ///< now and then sends a random affordable unit
};

/// How the simulated player spends coins and gems between battles.
enum class SimSpend {
  None,      ///< keeps everything
  Sensible,  ///< evolves, unlocks, upgrades and researches through the real screens (`SimSpender`)
};

/// The simulator's options, read from its command line.
struct SimOptions {
  /// The player's map level (`levelMapCurrent`), counting from 0.
  int stage = 0;
  int age = 1;
  int food = 0;      ///< food upgrade level
  int hp = 0;        ///< base HP upgrade level
  int research = 0;  ///< researches bought
  int coins = 0;
  int gems = 0;
  /// The SDK server the game plays against; empty for the offline server (no option sets it:
  /// the game's headless demo does).
  std::string serverUrl;
  /// Unit kinds of the age unlocked (from the first, in table order); the game starts with 1.
  int units = 1;
  /// Battles to play; with `untilLose` or `keepGoing` the most battles to play.
  int battles = 1;
  /// Keep playing until the first defeat.
  bool untilLose = false;
  /// Replay a lost stage and play on until a win ends the cycle of stages (or `battles` are
  /// played). Excludes `untilLose`.
  bool keepGoing = false;
  SimSpend spend = SimSpend::None;
  SimPolicy policy = SimPolicy::Greedy;
  std::uint64_t seed = 1;
  /// One JSON object per battle instead of a text line (for a sweep: one summary object).
  bool json = false;
  /// `--seeds FIRST-LAST`: a sweep plays the set-up once for every seed from `seedFirst` to
  /// `seedLast`, each in its own process, and prints a summary per stage instead of the battles.
  bool sweep = false;
  std::uint64_t seedFirst = 1;
  std::uint64_t seedLast = 1;
  /// Worker processes of a sweep running at the same time.
  int jobs = 1;
  /// Game seconds after which the scripted player leaves a battle through the settings popup.
  double maxSeconds = 1200;
  /// Unscaled seconds of one headless frame. Physics always steps 0.02 s of game time; a longer
  /// frame runs several steps and updates the rest of the game less often.
  double frameSeconds = 0.02;  // BattleSimulator::kFrameSeconds
  /// Most seeds one sweep plays.
  static constexpr std::uint64_t kMaxSweepSeeds = 10000;
  /// Most worker processes of a sweep.
  static constexpr int kMaxJobs = 256;

  /// `--help` was asked for.
  bool help = false;

  /// Reads the arguments (without the program name), the set-up held to the game's tables
  /// (`SimLimits::FromTables`). Fails with a one-line message on an unknown option, a missing or
  /// malformed value, or a value out of range.
  [[nodiscard]] static engine::Result<SimOptions> Parse(const std::vector<std::string>& args);
  /// The same against the given limits.
  [[nodiscard]] static engine::Result<SimOptions> Parse(const std::vector<std::string>& args, const SimLimits& limits);
  /// The usage text, with the ranges of the game's tables.
  [[nodiscard]] static std::string Usage();
  /// The policy's command-line name.
  [[nodiscard]] static const char* PolicyName(SimPolicy policy);
  /// The spending policy's command-line name.
  [[nodiscard]] static const char* SpendName(SimSpend spend);
};

}  // namespace game
