#pragma once
// What a sweep of seeds came to: per stage the battles, the wins and the median battle length.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace game {

/// Sums the battles of a sweep's runs up per stage. Runs are added in seed order, so the same
/// runs always give the same summary, whichever order their processes finished in.
class SweepSummary {
 public:
  SweepSummary(std::uint64_t seedFirst, std::uint64_t seedLast) : _seedFirst(seedFirst), _seedLast(seedLast) {}

  /// Adds the battles of one seed's run, one JSON object a line as `lanewar-sim --json` prints
  /// them. A run with a line that is not a battle adds nothing and fails with the reason.
  engine::Result<bool> AddRun(const std::string& jsonLines);
  /// Counts a seed whose run failed; its battles are left out of the summary.
  void AddFailure(std::uint64_t seed) { _failed.push_back(seed); }

  /// A line for the seeds, one per stage and one over all stages.
  [[nodiscard]] std::string ToText() const;
  /// One JSON object: "seedFirst", "seedLast", "played", "failed" (the seeds), then "battles",
  /// "wins", "winRate", "medianSeconds" over all stages and "stages" with the same per stage.
  [[nodiscard]] std::string ToJson() const;

  /// The median of the values (the mean of the two middle ones for an even count); 0 for none.
  [[nodiscard]] static double Median(std::vector<double> values);

 private:
  /// The battles of one stage, or of all stages.
  struct Tally {
    int battles = 0;
    int wins = 0;
    std::vector<double> seconds;
  };
  [[nodiscard]] Tally Overall() const;

  std::uint64_t _seedFirst;
  std::uint64_t _seedLast;
  int _played = 0;
  std::vector<std::uint64_t> _failed;
  std::map<int, Tally> _stages;
};

}  // namespace game
