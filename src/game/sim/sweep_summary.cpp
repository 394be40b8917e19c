/*
 * Parses the JSON battle lines of each run, tallies them per stage and renders the totals as text
 * or JSON. AddRun passes every line through ReadBattle before it touches the tallies; ToText and
 * ToJson read those tallies later, with Overall pooling them for the figures over all stages. Each
 * battle length is kept rather than a running figure, because a median over all stages can't be
 * derived from the stage medians. The ordered map makes both outputs list stages by ascending
 * number.
 */
#include "game/sim/sweep_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "engine/base/json.h"

namespace game {
namespace {

/// Seconds to the hundredth and rates to the ten-thousandth, so equal sweeps print equal text.
double Round(double value, double scale) { return std::round(value * scale) / scale; }

// No battles give 0.0 rather than a division by zero; 2 wins in 3 give 0.6667, which ToText prints
// as 66.7%.
double WinRate(int wins, int battles) { return battles ? Round(double(wins) / battles, 10000.0) : 0.0; }

/// One battle read back from a run's output line.
struct Battle {
  int stage = 0;
  bool win = false;
  double seconds = 0;
};

/// Reads a battle line; the reason when it is not one.
engine::Result<Battle> ReadBattle(const std::string& line) {
  using R = engine::Result<Battle>;
  const engine::Json json = engine::Json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return R::Fail("not a JSON object: " + line);
  const auto stage = json.find("stage");
  const auto result = json.find("result");
  const auto seconds = json.find("seconds");
  if (stage == json.end() || !stage->is_number_integer() || result == json.end() || !result->is_string() ||
      seconds == json.end() || !seconds->is_number())
    return R::Fail("not a battle (\"stage\", \"result\", \"seconds\"): " + line);
  const long long level = stage->get<long long>();
  // The range is checked while the value is still a long long, because the cast to int below would
  // change a larger stage number.
  if (level < 0 || level > std::numeric_limits<int>::max()) return R::Fail("a stage out of range: " + line);
  const std::string outcome = result->get<std::string>();
  if (outcome != "win" && outcome != "lose") return R::Fail("a battle neither won nor lost: " + line);
  const double length = seconds->get<double>();
  // A length of exactly 0 passes. NaN must not, since Median needs values that can be ordered.
  if (!std::isfinite(length) || length < 0) return R::Fail("a battle of no length: " + line);
  return R::Ok({static_cast<int>(level), outcome == "win", length});
}

}  // namespace

// Works on its own copy because nth_element reorders the values; the tallies keep theirs in
// arrival order.
double SweepSummary::Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  const auto split = values.begin() + static_cast<std::ptrdiff_t>(middle);
  // Cheaper than a full sort: the middle element lands in its sorted place and nothing before it
  // is larger.
  std::nth_element(values.begin(), split, values.end());
  const double upper = values[middle];
  if (values.size() % 2) return upper;
  // The lower middle value is therefore the largest of the front part: {4, 1, 3, 2} gives upper 3,
  // lower 2 and a median of 2.5.
  const double lower = *std::max_element(values.begin(), split);
  return (lower + upper) / 2;
}

engine::Result<bool> SweepSummary::AddRun(const std::string& jsonLines) {
  // Battles wait here until the whole run has parsed, so a bad last line leaves _stages and
  // _played unchanged.
  std::vector<Battle> battles;
  std::istringstream in(jsonLines);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    auto battle = ReadBattle(line);
    if (!battle) return engine::Result<bool>::Fail(battle.error());
    battles.push_back(battle.value());
  }
  for (const Battle& battle : battles) {
    // The first battle of a stage creates its zeroed tally, so stages without battles don't appear
    // in the output.
    Tally& tally = _stages[battle.stage];
    ++tally.battles;
    tally.wins += battle.win;
    tally.seconds.push_back(battle.seconds);
  }
  // Text without any battle line also gets here and counts as a played run.
  ++_played;
  return engine::Result<bool>::Ok(true);
}

SweepSummary::Tally SweepSummary::Overall() const {
  Tally all;
  for (const auto& [stage, tally] : _stages) {
    all.battles += tally.battles;
    all.wins += tally.wins;
    all.seconds.insert(all.seconds.end(), tally.seconds.begin(), tally.seconds.end());
  }
  return all;
}

std::string SweepSummary::ToText() const {
  const auto line = [](const std::string& name, const Tally& tally) {
    char text[200];
    std::snprintf(text, sizeof text, "%s: %d battles, win rate %.1f%% (%d won), median %.2f s\n", name.c_str(),
                  tally.battles, 100.0 * WinRate(tally.wins, tally.battles), tally.wins,
                  Round(Median(tally.seconds), 100.0));
    return std::string(text);
  };
  std::string text = "seeds " + std::to_string(_seedFirst) + "-" + std::to_string(_seedLast) + ": " +
                     std::to_string(_played) + " played, " + std::to_string(_failed.size()) + " failed\n";
  for (const auto& [stage, tally] : _stages) text += line("stage " + std::to_string(stage), tally);
  return text + line("all stages", Overall());
}

std::string SweepSummary::ToJson() const {
  const auto members = [](engine::Json& json, const Tally& tally) {
    json["battles"] = tally.battles;
    json["wins"] = tally.wins;
    json["winRate"] = WinRate(tally.wins, tally.battles);
    json["medianSeconds"] = Round(Median(tally.seconds), 100.0);
  };
  engine::Json json{{"seedFirst", _seedFirst}, {"seedLast", _seedLast}, {"played", _played}, {"failed", _failed}};
  // The overall figures go straight into the top-level object, under the same four keys each stage
  // entry gets below.
  members(json, Overall());
  engine::Json stages = engine::Json::array();
  for (const auto& [stage, tally] : _stages) {
    engine::Json entry{{"stage", stage}};
    members(entry, tally);
    stages.push_back(std::move(entry));
  }
  json["stages"] = std::move(stages);
  return json.dump();
}

}  // namespace game
