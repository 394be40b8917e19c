/*
 * Derives the limits from the loaded tables; ages are counted first because the unit counts are
 * gathered for just that many ages.
 */
#include "game/sim/sim_limits.h"

#include <algorithm>

#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/upgrade_data.h"

namespace game {
namespace {

/// How many of 1, 2, 3... `has` holds in a row.
template <class Has>
int CountFromOne(Has has) {
  // Stops at the first gap, so ages 1, 2 and 4 give 2. `has` must fail for some number, or the
  // loop would not end.
  int count = 0;
  while (has(count + 1)) ++count;
  return count;
}

}  // namespace

SimLimits SimLimits::FromTables() {
  SimLimits limits;
  if (const EvolutionData* evolution = EvolutionData::Instance()) {
    limits.ages = CountFromOne([evolution](int age) {
      return std::ranges::any_of(evolution->data, [age](const EvolutionInfo& row) { return row.age == age; });
    });
  }
  if (const UpgradeData* upgrades = UpgradeData::Instance()) {
    limits.upgradeLevel = CountFromOne([upgrades](int level) { return upgrades->GetInfoByLevel(level) != nullptr; });
  }
  if (const ArmyData* army = ArmyData::Instance()) {
    // With no ages counted this adds nothing, and `unitsOfAge` stays empty.
    for (int age = 1; age <= limits.ages; ++age) {
      limits.unitsOfAge.push_back(static_cast<int>(
          std::ranges::count_if(army->ArmyInfos(), [age](const ArmyInfo& info) { return info.age == age; })));
    }
  }
  return limits;
}

int SimLimits::UnitsOf(int age) const {
  // Age 1 is element 0; the range check comes first so that no index falls outside the vector.
  return age >= 1 && age <= static_cast<int>(unitsOfAge.size()) ? unitsOfAge[static_cast<std::size_t>(age - 1)] : 0;
}

}  // namespace game
