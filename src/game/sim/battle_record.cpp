/*
 * Prints a battle's outcome as JSON for programs or as one line for people, from the same fields
 * and the same rounded time.
 */
#include "game/sim/battle_record.h"

#include <cmath>
#include <cstdio>

#include "engine/base/json.h"

namespace game {
namespace {

/// Game seconds to the hundredth, so the same battle always prints the same text.
double Rounded(double seconds) { return std::round(seconds * 100.0) / 100.0; }

}  // namespace

std::string BattleRecord::ToJson() const {
  engine::Json json{{"stage", stage},
                    {"result", win ? "win" : "lose"},
                    {"seconds", Rounded(seconds)},
                    {"sent", sent},
                    {"enemySent", enemySent},
                    {"kills", kills},
                    {"reward", reward},
                    {"coins", coins},
                    {"age", progress.age},
                    {"food", progress.food},
                    {"hp", progress.hp},
                    {"research", progress.research},
                    {"units", progress.units}};
  return json.dump();
}

// A battle of 61.238 s reads 61.24 here and in the JSON; 61.5 s reads 61.50 here but 61.5 there.
std::string BattleRecord::ToLine() const {
  char line[300];
  // Bounded by the buffer: longer text would be cut to 299 characters and still be terminated, so
  // building the string from it works.
  std::snprintf(line, sizeof line,
                "stage %d: %s after %.2f s, sent %d, enemy sent %d, kills %d, reward %d, coins %d; "
                "age %d, food %d, hp %d, research %d, units %d",
                stage, win ? "win" : "lose", Rounded(seconds), sent, enemySent, kills, reward, coins, progress.age,
                progress.food, progress.hp, progress.research, progress.units);
  return line;
}

}  // namespace game
