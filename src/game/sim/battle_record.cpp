#include "game/sim/battle_record.h"

#include <cmath>
#include <cstdio>

#include "engine/json.h"

namespace game {
namespace {

/// Game seconds to the hundredth, so the same battle always prints the same text.
double Rounded(double seconds) { return std::round(seconds * 100.0) / 100.0; }

}  // namespace

std::string BattleRecord::ToJson() const {
  engine::Json json{{"stage", stage},  {"result", win ? "win" : "lose"}, {"seconds", Rounded(seconds)},
                    {"sent", sent},    {"enemySent", enemySent},         {"kills", kills},
                    {"reward", reward}, {"coins", coins}};
  return json.dump();
}

std::string BattleRecord::ToLine() const {
  char line[200];
  std::snprintf(line, sizeof line, "stage %d: %s after %.2f s, sent %d, enemy sent %d, kills %d, reward %d, coins %d",
                stage, win ? "win" : "lose", Rounded(seconds), sent, enemySent, kills, reward, coins);
  return line;
}

}  // namespace game
